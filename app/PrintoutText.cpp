#include "PrintoutText.h"

#include <QByteArray>

#include "Transcode.h"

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

}  // namespace

QString PrintoutText(const QByteArray &bytes) {
    const QByteArray html = TranscodePrintout(bytes);
    QString text;
    text.reserve(html.size());
    for (qsizetype i = 0; i < html.size();) {
        if (html.at(i) == '&') {
            const qsizetype at = i;
            const QChar character = Reference(html, i);
            if (i != at) {
                text += character;
                continue;
            }
        }
        if (HasAt(html, i, "<br>")) {
            text += u'\n';
            i += 4;
            continue;
        }
        const auto byte = static_cast<uchar>(html.at(i++));
        if (byte != 0)
            text += QChar(char16_t(byte));
    }
    return text;
}
