// SPDX-License-Identifier: MIT
#include "ReportDocument.h"

#include "Transcode.h"

QByteArray RepairStored(QByteArray fragment) {
    // Left to right, resuming behind each replacement; the new text is never searched.
    return fragment.replace("Sto-red", "Stored");
}

void AppendChunkToReport(QByteArray &reportHtml, const QByteArray &chunk) {
    const QByteArray fragment = RepairStored(TranscodePrintout(chunk));
    if (!fragment.isEmpty() && JoinsOpenReference(reportHtml, fragment.front()))
        reportHtml.append(';');
    reportHtml.append(fragment);
}

QString PrintoutText(const QByteArray &bytes) {
    QString text = TranscodeToText(bytes);
    text.replace(QStringLiteral("Sto-red"), QStringLiteral("Stored"));
    text.remove(QChar(u'\0'));
    return text;
}
