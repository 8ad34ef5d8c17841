// SPDX-License-Identifier: MIT
#include "PageShape.h"

#include <cstring>
#include <string_view>

#include "PageTemplate.h"

namespace {

// Checks that a page is built only of the plain markup the scan knows, and finds where its last
// run of text and its foot begin. ScanPage drives a TScan cursor through the head, the style
// elements and the body tag, then over text, breaks, pictures and input fields, giving up at the
// first thing else. TextRegion applies a stricter rule to a range of bytes: only text and breaks
// pass. Both hop from "<" to "<" with SkipText and ask IsTextLess whether one is mere text.
// Offsets count from the start of the page.
constexpr auto kFoot = kPageFoot;

// The bytes of a page being scanned; every step either takes what it expects or fails.
class TScan {
public:
    // Keeps a bare pointer into page, which must outlive the scan unchanged; nothing at or past
    // end is read.
    TScan(const QByteArray &page, qsizetype end) : m_page(page.constData()), m_end(end) {}

    qsizetype At() const { return m_at; }
    void Seek(qsizetype at) { m_at = at; }
    bool AtEnd() const { return m_at >= m_end; }
    // The NUL given past the end is neither blank nor name character, so the loops below stop
    // there by themselves.
    char Peek(qsizetype ahead = 0) const {
        return m_at + ahead < m_end ? m_page[m_at + ahead] : '\0';
    }
    // Takes word, its letters in either case.
    bool Take(std::string_view word) {
        // A failed match leaves the position alone, so callers can try one word after another at
        // the same "<".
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
                // A quoted value runs to the same quote, so the ">" in alt="a>b" does not close
                // the tag.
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
        // Back to the "<", so that "<styles" is not half eaten and the caller can try something
        // else there.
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

}  // namespace

bool EndsWithFoot(const QByteArray &page) {
    return page.endsWith(QByteArrayView(kFoot.data(), qsizetype(kFoot.size())));
}

// In "a < b" or "<5" the "<" is text; in "<b" it opens a tag. As the last byte before end it is
// refused, since the byte that would decide is not there.
bool IsTextLess(const QByteArray &page, qsizetype at, qsizetype end) {
    if (at + 1 >= end)
        return false;
    const char next = page.at(at + 1);
    return !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '!' ||
             next == '/' || next == '?');
}

// Each offset pushed is just past a break: "ab<br>cd" scanned from 0 gives 6. breakEnds may be
// null, and on false it keeps what was pushed before the stop.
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

// known is set only at the last step; an earlier return may leave other fields partly filled.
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
        // An HTML parser makes a br element of a stray "</br>" too, so both forms count.
        if (scan.Take("<br>") || scan.Take("</br>")) {
            ++elements;
            continue;
        }
        if (IsTextLess(page, scan.At(), footAt)) {
            // Steps over the "<" itself, or SkipText would stop at it again without end.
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
        // Counts the breaks before the last picture or field as well: "<br><img><br><input><br>"
        // gives 4, and textFrom lies just past the input.
        shape.headElements = ++elements;
    }
    shape.footAt = footAt;
    shape.known = true;
    return shape;
}
