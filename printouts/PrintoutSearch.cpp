// SPDX-License-Identifier: MIT
#include "PrintoutSearch.h"

#include <algorithm>

namespace {

// What a typed blank stands for: any run of blanks.
const QRegularExpression &TypedBlanks() {
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00a0}]+"));
    return blanks;
}

}  // namespace

QStringList TypedWords(const QString &typed) {
    return typed.split(TypedBlanks(), Qt::SkipEmptyParts);
}

QString Folded(QString text) {
    // In place: a printout is read as a whole, and most of it is ASCII.
    for (QChar &c : text) {
        const char16_t unit = c.unicode();
        // A to Z move up by 32, so 'A' (65) becomes 'a' (97). Beyond ASCII one unit folds to one
        // unit, and the halves of a surrogate pair stay as they are, which keeps the length.
        if (unit < 0x80)
            c = unit >= u'A' && unit <= u'Z' ? QChar(char16_t(unit + 32)) : c;
        else if (!c.isSurrogate())
            c = c.toCaseFolded();
    }
    return text;
}

TPrintoutSearch::TPrintoutSearch(const QStringList &words)
    : m_inLabel(words.size(), false), m_inText(words.size(), false) {
    // Escaped, so that a typed "1.5" finds its dot and not just any character there.
    QStringList parts;
    for (const QString &word : words) {
        m_words << Folded(word);
        parts << QRegularExpression::escape(m_words.constLast());
    }
    // On one line of the page, with any run of blanks between.
    if (words.size() > 1)
        m_phrase.setPattern(parts.join(QStringLiteral("[ \\t\\x{00a0}\\r\\f]+")));
}

void TPrintoutSearch::SeeLabel(const QString &label) {
    for (qsizetype i = 0; i < m_words.size(); ++i)
        m_inLabel[i] = m_inLabel[i] || label.contains(m_words.at(i), Qt::CaseInsensitive);
}

void TPrintoutSearch::SeeFolded(const QString &text) {
    for (qsizetype i = 0; i < m_words.size(); ++i)
        m_inText[i] = m_inText[i] || text.contains(m_words.at(i));
    // A piece that holds the phrase holds every word of it too, so waiting until all words have
    // been seen misses nothing and spares the other pieces the regular expression.
    if (!m_together && m_words.size() > 1 &&
        std::all_of(m_inText.cbegin(), m_inText.cend(), [](bool in) { return in; }))
        m_together = m_phrase.match(text).hasMatch();
}

bool TPrintoutSearch::Complete() const {
    // A word found only in the label does not count here, so such a search reads on.
    return std::all_of(m_inText.cbegin(), m_inText.cend(), [](bool in) { return in; }) &&
           (m_words.size() < 2 || m_together);
}

TPrintoutMatch TPrintoutSearch::Match() const {
    TPrintoutMatch match;
    match.matched = true;
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        // One word may come from the label and another from the text; with no words every printout
        // matches.
        match.matched = match.matched && (m_inLabel.at(i) || m_inText.at(i));
        if (match.firstInText < 0 && m_inText.at(i))
            match.firstInText = int(i);
    }
    match.together = m_together;
    return match;
}
