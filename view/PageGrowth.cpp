#include "PageGrowth.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <cstring>
#include <string_view>
#include <vector>

#include "PageCall.h"
#include "PageTemplate.h"
#include "ReportPart.h"

// A report's part lets go of whole blocks of lines, which the page then lets go of in place.
static_assert(kBlockLines == kPartLines);

namespace {

constexpr auto kFoot = kPageFoot;

// The bytes of a page being scanned; every step either takes what it expects or fails.
class TScan {
public:
    TScan(const QByteArray &page, qsizetype end) : m_page(page.constData()), m_end(end) {}

    qsizetype At() const { return m_at; }
    void Seek(qsizetype at) { m_at = at; }
    bool AtEnd() const { return m_at >= m_end; }
    char Peek(qsizetype ahead = 0) const {
        return m_at + ahead < m_end ? m_page[m_at + ahead] : '\0';
    }
    // Takes word, its letters in either case.
    bool Take(std::string_view word) {
        if (m_end - m_at < qsizetype(word.size()))
            return false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (Lower(m_page[m_at + qsizetype(i)]) != Lower(word[i]))
                return false;
        }
        m_at += qsizetype(word.size());
        return true;
    }
    // After a tag name: its attributes and the closing ">" (or "/>" when selfClosing may
    // be given), as the HTML tokenizer reads them. Only plain names and values are taken.
    bool TakeAttributes(bool selfClosing) {
        // An attribute starts only after a blank; a value ends at a blank, "/" or ">".
        bool spaced = SkipSpace();
        for (;;) {
            if (Peek() == '>') {
                ++m_at;
                return true;
            }
            if (Peek() == '/')
                return selfClosing && Take("/>");
            if (!spaced || !IsNameStart(Peek()))
                return false;
            while (IsNameChar(Peek()))
                ++m_at;
            spaced = SkipSpace();
            if (Peek() != '=')
                continue;
            ++m_at;
            SkipSpace();
            const char quote = Peek();
            if (quote == '"' || quote == '\'') {
                const void *close = std::memchr(m_page + m_at + 1, quote, size_t(m_end - m_at - 1));
                if (!close)
                    return false;
                m_at = static_cast<const char *>(close) - m_page + 1;
            } else {
                if (!IsNameChar(Peek()))
                    return false;
                while (IsNameChar(Peek()))
                    ++m_at;
            }
            spaced = SkipSpace();
        }
    }
    // A tag name ends at a blank, "/" or ">".
    bool TakeTagName(std::string_view name) {
        const qsizetype start = m_at;
        if (!Take(name))
            return false;
        if (IsSpace(Peek()) || Peek() == '/' || Peek() == '>')
            return true;
        m_at = start;
        return false;
    }
    // The raw text of a style element up to and including its end tag.
    bool SkipStyleText() {
        for (;;) {
            const void *open = std::memchr(m_page + m_at, '<', size_t(m_end - m_at));
            if (!open)
                return false;
            m_at = static_cast<const char *>(open) - m_page;
            if (Take("</style>"))
                return true;
            // Any other "</style" would be an end tag of a form not reasoned about here.
            if (Take("</style"))
                return false;
            ++m_at;
        }
    }
    // Text up to the next "<" or the end.
    void SkipText() {
        const void *open = std::memchr(m_page + m_at, '<', size_t(m_end - m_at));
        m_at = open ? static_cast<const char *>(open) - m_page : m_end;
    }

private:
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f'; }
    static bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsNameChar(char c) {
        return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
               c == ':';
    }
    bool SkipSpace() {
        const qsizetype start = m_at;
        while (IsSpace(Peek()))
            ++m_at;
        return m_at > start;
    }

    const char *m_page;
    qsizetype m_end;
    qsizetype m_at = 0;
};

bool EndsWithFoot(const QByteArray &page) {
    return page.endsWith(QByteArrayView(kFoot.data(), qsizetype(kFoot.size())));
}

// A "<" not followed by a letter, "!", "/" or "?" opens no tag: the tokenizer reads it as
// text.
bool IsTextLess(const QByteArray &page, qsizetype at, qsizetype end) {
    if (at + 1 >= end)
        return false;
    const char next = page.at(at + 1);
    return !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '!' ||
             next == '/' || next == '?');
}

// The length of the line break tag at page[at], 0 when there is none.
qsizetype LineBreakAt(const QByteArray &page, qsizetype at) {
    const QByteArrayView rest = QByteArrayView(page).sliced(at);
    return rest.startsWith("<br>") ? 4 : rest.startsWith("</br>") ? 5 : 0;
}

// True when page[from, end) holds only text, "<br>" and "</br>". Adds where each of the tags
// ends to breakEnds.
bool TextRegion(const QByteArray &page, qsizetype from, qsizetype end,
                std::vector<qsizetype> *breakEnds) {
    TScan scan(page, end);
    scan.Seek(from);
    for (scan.SkipText(); !scan.AtEnd(); scan.SkipText()) {
        if (scan.Take("<br>") || scan.Take("</br>")) {
            if (breakEnds)
                breakEnds->push_back(scan.At());
        } else if (IsTextLess(page, scan.At(), end)) {
            scan.Seek(scan.At() + 1);
        } else {
            return false;
        }
    }
    return true;
}

// Where the parse of text may restart: behind page[at - 1] the tokenizer reads text
// afresh, and what it made of the bytes before is not changed by the bytes after. Behind
// a letter or digit a character reference may go on, behind "&" or "#" one starts, behind
// "<" or "</" a tag, and a CR is joined with the LF after it.
bool TextRestartsAt(const QByteArray &page, qsizetype at) {
    const char c = page.at(at - 1);
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return !alphanumeric && c != '&' && c != '#' && c != '<' && c != '\r' &&
           !(c == '/' && page.at(at - 2) == '<');
}

// The length of the longest common prefix of a[0, size) and b[0, size).
qsizetype CommonPrefix(const char *a, const char *b, qsizetype size) {
    // Whole blocks by memcmp, which is many times faster than a loop over bytes.
    constexpr qsizetype kBlock = 4096;
    qsizetype at = 0;
    while (at + kBlock <= size && std::memcmp(a + at, b + at, kBlock) == 0)
        at += kBlock;
    while (at < size && a[at] == b[at])
        ++at;
    return at;
}

}  // namespace

TPageShape ScanPage(const QByteArray &page) {
    TPageShape shape;
    if (!EndsWithFoot(page))
        return shape;
    const qsizetype footAt = page.size() - qsizetype(kFoot.size());
    TScan scan(page, footAt);
    if (!scan.Take("<HTML>") || !scan.Take("<HEAD>"))
        return shape;
    while (scan.TakeTagName("<style")) {
        if (!scan.TakeAttributes(false) || !scan.SkipStyleText())
            return shape;
    }
    if (!scan.Take("</HEAD>") || !scan.TakeTagName("<BODY") || !scan.TakeAttributes(false))
        return shape;
    shape.textFrom = scan.At();
    int elements = 0;
    for (scan.SkipText(); !scan.AtEnd(); scan.SkipText()) {
        if (scan.Take("<br>") || scan.Take("</br>")) {
            ++elements;
            continue;
        }
        if (IsTextLess(page, scan.At(), footAt)) {
            scan.Seek(scan.At() + 1);
            continue;
        }
        if (scan.TakeTagName("<img"))
            shape.anchorTag = "IMG";
        else if (scan.TakeTagName("<input"))
            shape.anchorTag = "INPUT";
        else
            return shape;
        if (!scan.TakeAttributes(true))
            return shape;
        shape.textFrom = scan.At();
        shape.headElements = ++elements;
    }
    shape.footAt = footAt;
    shape.known = true;
    return shape;
}

TPageGrowth PlanGrowth(const QByteArray &shown, const TPageShape &shape, const QByteArray &next) {
    TPageGrowth growth;
    if (!shape.known || shape.footAt + qsizetype(kFoot.size()) != shown.size() ||
        next.size() < shown.size() || !EndsWithFoot(next))
        return growth;
    // The first byte in which the pages differ, at most the start of the shown foot.
    const qsizetype limit = shape.footAt;
    const qsizetype same = CommonPrefix(shown.constData(), next.constData(), limit);
    if (same < shape.textFrom)
        return growth;
    // The last line break that ends at or before it: in the text region a "<" opens a
    // line break or stands for itself.
    qsizetype restart = shape.textFrom;
    for (qsizetype before = same; before > shape.textFrom;) {
        const qsizetype open = shown.lastIndexOf('<', before - 1);
        if (open < shape.textFrom)
            break;
        const qsizetype length = LineBreakAt(shown, open);
        if (length > 0 && open + length <= same) {
            restart = open + length;
            break;
        }
        before = open;
    }
    // The tails travel to the page as one script: a long one is a read of its own, which a
    // whole load streams to the browser instead. Where the line before the change is that
    // long, the tails start inside its text instead.
    qsizetype from = restart;
    if (next.size() - restart > kMaxGrowthTail) {
        from = same;
        while (from > restart && !TextRestartsAt(shown, from))
            --from;
        if (from == restart || next.size() - from > kMaxGrowthTail)
            return growth;
    }
    const qsizetype nextFoot = next.size() - qsizetype(kFoot.size());
    std::vector<qsizetype> after;
    if (!TextRegion(shown, from, shape.footAt, &after) ||
        !TextRegion(next, from, nextFoot, nullptr))
        return growth;
    growth.possible = true;
    growth.restartAt = from;
    growth.withinText = from > restart;
    growth.anchorTag = restart > shape.textFrom ? QByteArray("BR") : shape.anchorTag;
    growth.elementsAfter = int(after.size());
    growth.shownTail = shown.mid(from);
    growth.nextTail = next.mid(from);
    growth.nextShape = shape;
    growth.nextShape.footAt = nextFoot;
    return growth;
}

TPageGrowth PlanCutGrowth(const QByteArray &shown, const TPageShape &shape, qsizetype reportAt,
                          qsizetype dropped, const QByteArray &next) {
    if (!shape.known || reportAt < shape.textFrom || dropped <= 0 ||
        reportAt + dropped > shape.footAt ||
        !QByteArrayView(shown).sliced(reportAt, dropped).endsWith("<br>"))
        return {};
    std::vector<qsizetype> before, lines;
    if (!TextRegion(shown, shape.textFrom, reportAt, &before) ||
        !TextRegion(shown, reportAt, reportAt + dropped, &lines) || lines.empty() ||
        lines.back() != reportAt + dropped)
        return {};
    QByteArray cut;
    cut.reserve(shown.size() - dropped);
    cut.append(shown.constData(), reportAt)
        .append(QByteArrayView(shown).sliced(reportAt + dropped));
    TPageShape cutShape = shape;
    cutShape.footAt -= dropped;
    TPageGrowth growth = PlanGrowth(cut, cutShape, next);
    if (growth.possible) {
        growth.dropAfter = int(before.size());
        growth.dropLines = int(lines.size());
    }
    return growth;
}

QByteArray WithLinesInBlocks(const QByteArray &page, const TPageShape &shape) {
    std::vector<qsizetype> breakEnds;
    if (!shape.known || !TextRegion(page, shape.textFrom, shape.footAt, &breakEnds))
        return page;
    const qsizetype count = qsizetype(breakEnds.size());
    if (count < kBlockLines + kFlatLines)
        return page;
    // Behind a field or the logo the first block starts with the line after the next break.
    const qsizetype from = shape.headElements > 0 ? 1 : 0;
    QByteArray served;
    served.reserve(page.size() +
                   (count / kBlockLines) * qsizetype(kBlockOpen.size() + kBlockClose.size()));
    qsizetype copied = from ? breakEnds.front() : shape.textFrom;
    served.append(page.constData(), copied);
    for (qsizetype end = from + kBlockLines - 1; end < count - kFlatLines; end += kBlockLines) {
        served.append(kBlockOpen.data(), qsizetype(kBlockOpen.size()));
        served.append(page.constData() + copied, breakEnds[size_t(end)] - copied);
        served.append(kBlockClose.data(), qsizetype(kBlockClose.size()));
        copied = breakEnds[size_t(end)];
    }
    served.append(page.constData() + copied, page.size() - copied);
    return served;
}

QString GrowthCall(const TPageGrowth &growth) {
    // The tails go as base64: the page's own decoder reads them as the served page.
    return PageCall(
        PageFunction::kGrow,
        {
            {QStringLiteral("anchorTag"), QString::fromLatin1(growth.anchorTag)},
            {QStringLiteral("elementsAfter"), growth.elementsAfter},
            {QStringLiteral("withinText"), growth.withinText},
            {QStringLiteral("shownTail"), QString::fromLatin1(growth.shownTail.toBase64())},
            {QStringLiteral("nextTail"), QString::fromLatin1(growth.nextTail.toBase64())},
            {QStringLiteral("headElements"), growth.nextShape.headElements},
            {QStringLiteral("dropAfter"), growth.dropAfter},
            {QStringLiteral("dropLines"), growth.dropLines},
        });
}

QString BlockDefinitions() {
    const auto text = [](std::string_view markup) {
        return QString::fromLatin1(markup.data(), qsizetype(markup.size()));
    };
    const QJsonObject blocks{
        {QStringLiteral("open"), text(kBlockOpen)},
        {QStringLiteral("close"), text(kBlockClose)},
        {QStringLiteral("lines"), int(kBlockLines)},
        {QStringLiteral("flatLines"), int(kFlatLines)},
    };
    return QStringLiteral("const scrivetBlocks = %1;\n")
        .arg(QString::fromUtf8(QJsonDocument(blocks).toJson(QJsonDocument::Compact)));
}

bool ReadGrowthAnswer(const QVariant &answer) {
    const std::optional<QVariantMap> named = AnswerMap(PageFunction::kGrow, answer);
    if (!named)
        return false;
    const std::optional<QVariant> grown =
        AnswerField(PageFunction::kGrow, *named, QStringLiteral("grown"), QMetaType::Bool);
    return grown && grown->toBool();
}

QString ScrollToEndCall() {
    return PageCall(PageFunction::kScrollToEnd);
}

bool ReadEndInView(const QVariant &answer) {
    const std::optional<QVariantMap> named = AnswerMap(PageFunction::kEndInView, answer);
    if (!named)
        return false;
    const std::optional<QVariant> inView =
        AnswerField(PageFunction::kEndInView, *named, QStringLiteral("inView"), QMetaType::Bool);
    return inView && inView->toBool();
}
