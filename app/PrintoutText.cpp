#include "PrintoutText.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include "ReportDocument.h"

#include <algorithm>

namespace {

bool HasAt(const QByteArray &html, qsizetype i, QByteArrayView what) {
    return QByteArrayView(html).sliced(i).startsWith(what);
}

// The reference starting at html[i] ("&#252", "&nbsp;", "&amp;"): its character, and
// where the text goes on behind it; i unchanged when there is none.
QChar Reference(const QByteArray &html, qsizetype &i) {
    static const struct {
        QByteArray name;
        char16_t text;
    } kNamed[] = {{"&nbsp", u' '}, {"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}};
    qsizetype end = i;
    char16_t text = 0;
    if (HasAt(html, i, "&#")) {
        for (end = i + 2; end < html.size() && html.at(end) >= '0' && html.at(end) <= '9'; ++end)
            text = char16_t(text * 10 + (html.at(end) - '0'));
    } else {
        for (const auto &named : kNamed) {
            if (HasAt(html, i, named.name)) {
                end = i + named.name.size();
                text = named.text;
                break;
            }
        }
    }
    if (end == i)
        return {};
    // A reference left open is closed with ";" only where the next byte would join it.
    if (end < html.size() && html.at(end) == ';' && html.at(end - 1) != ';')
        ++end;
    i = end;
    return QChar(text);
}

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

QString PrintoutText(const QByteArray &bytes) {
    // Made as the window makes its page, so that what it shows is what is found.
    QByteArray html;
    AppendChunkToReport(html, bytes);
    // Never longer than the page's bytes: written in place, cut to its length at the end.
    QString text(html.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype length = 0;
    for (qsizetype i = 0; i < html.size();) {
        const char byte = html.at(i);
        if (byte == '&') {
            const qsizetype at = i;
            const QChar character = Reference(html, i);
            if (i != at) {
                out[length++] = character.unicode();
                continue;
            }
        } else if (byte == '<' && HasAt(html, i, "<br>")) {
            out[length++] = u'\n';
            i += 4;
            continue;
        }
        ++i;
        if (byte != 0)
            out[length++] = char16_t(static_cast<uchar>(byte));
    }
    text.truncate(length);
    return text;
}

QStringList IdentifyingLines(const QList<QList<QByteArray>> &heads) {
    // Printouts of one kind (one device, one test) start with the same line; a line most
    // others of the kind have is their header, not what tells one from another.
    QList<QStringList> shown;
    QHash<QString, int> kinds;
    QHash<QString, int> having;
    const auto key = [](const QStringList &lines, const QString &line) {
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
