// SPDX-License-Identifier: MIT
#include "IdentifyingLines.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include "ReportDocument.h"

#include <algorithm>

namespace {

// A head line as the page shows it, without the bytes that do not show: control bytes,
// and the byte an ESC commands (a receipt printer's bold, size, cut).
QString ShownLine(const QByteArray &line) {
    QByteArray kept;
    kept.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<uchar>(line.at(i));
        if (byte == 0x1b)
            ++i;
        else if (byte >= 0x20 && byte != 0x7f)
            kept += char(byte);
        else if (byte == '\t')
            kept += ' ';
    }
    QString text = PrintoutText(kept);
    // High bytes that are no device letter may stand for controls too.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text.simplified();
}

bool IsRule(const QString &line) {
    return std::all_of(line.cbegin(), line.cend(),
                       [](QChar c) { return c.isPunct() || c.isSymbol() || c.isSpace(); });
}

}  // namespace

QStringList IdentifyingLines(const QList<QList<QByteArray>> &heads) {
    // Printouts of one kind (one device, one test) start with the same line; a line most
    // others of the kind have is their header, not what tells one from another.
    QList<QStringList> shown;
    QHash<QString, int> kinds;
    QHash<QString, int> having;
    // Made a QString at once: a string builder would keep the temporary first line.
    const auto key = [](const QStringList &lines, const QString &line) -> QString {
        return lines.value(0) + u'\n' + line;
    };
    for (const QList<QByteArray> &head : heads) {
        QStringList lines;
        for (const QByteArray &line : head) {
            const QString text = ShownLine(line);
            if (!IsRule(text))
                lines << text;
        }
        ++kinds[lines.value(0)];
        for (const QString &line : QSet<QString>(lines.cbegin(), lines.cend()))
            ++having[key(lines, line)];
        shown << lines;
    }
    QStringList identifying;
    for (const QStringList &lines : std::as_const(shown)) {
        const int others = kinds.value(lines.value(0)) - 1;
        const auto shared = [&](const QString &line) {
            return 2 * (having.value(key(lines, line)) - 1) > others;
        };
        const auto own = std::find_if_not(lines.cbegin(), lines.cend(), shared);
        identifying << (own != lines.cend() ? *own : lines.value(0));
    }
    return identifying;
}
