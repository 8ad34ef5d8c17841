// SPDX-License-Identifier: MIT
#include "PackedParts.h"

#include "PrintoutSearch.h"
#include "ReportDocument.h"
#include "ReportPart.h"

QList<QByteArray> PackedParts(const QByteArray &bytes) {
    const QList<qsizetype> starts = PrintoutParts(bytes);
    QList<QByteArray> parts;
    parts.reserve(starts.size());
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1) : bytes.size();
        // The fastest level: most of the gain, a fraction of the time.
        parts.append(qCompress(reinterpret_cast<const uchar *>(bytes.constData() + starts.at(i)),
                               end - starts.at(i), 1));
    }
    return parts;
}

QByteArray UnpackedPart(const QByteArray &packed) {
    return qUncompress(packed);
}

int PartWithText(const QList<QByteArray> &parts, int from, const QString &text) {
    const QStringList words = TypedWords(text);
    if (words.isEmpty() || parts.size() < 2)
        return from;
    // Parts are cut at line starts, so what stands on one line is in one part.
    const auto has = [&](int part) {
        TPrintoutSearch search(words);
        search.SeeFolded(Folded(PrintoutText(UnpackedPart(parts.at(part)))));
        const TPrintoutMatch match = search.Match();
        return match.matched && (words.size() < 2 || match.together);
    };
    if (from >= 0 && from < parts.size() && has(from))
        return from;
    for (int part = int(parts.size()) - 1; part >= 0; --part) {
        if (part != from && has(part))
            return part;
    }
    return from;
}
