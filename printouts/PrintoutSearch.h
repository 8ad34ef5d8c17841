// SPDX-License-Identifier: MIT
#pragma once
// What the filter of the earlier printouts finds: the words typed, folded alike with the
// printout's text, each found anywhere in it or in its label, and whether they stand next
// to each other on one line (then the window opened from the filter finds them together).
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The words typed: a run of blanks (any white space, a no-break space) stands between
// words and for any run of blanks on the page: a device pads its columns.
QStringList TypedWords(const QString &typed);

// text with every letter case-folded, the page's and the typed alike, keeping its length.
QString Folded(QString text);

// The answer for one printout.
struct TPrintoutMatch {
    // Every word is in its text or its label.
    bool matched = false;
    // All words (more than one) stand next to each other on one line of its text.
    bool together = false;
    // The first word that its text has, or -1.
    int firstInText = -1;
};

// One printout's text searched for words, piece after piece; a word or a phrase across
// two pieces is found when the pieces overlap by its length.
class TPrintoutSearch {
public:
    // words as TypedWords gives them.
    explicit TPrintoutSearch(const QStringList &words);
    // A word of the label (its date and name) counts as found, not as in the text.
    void SeeLabel(const QString &label);
    // The next piece of the printout's text, folded (Folded).
    void SeeFolded(const QString &text);
    // Nothing more to find: every word is in the text, and so is the phrase of more.
    bool Complete() const;
    TPrintoutMatch Match() const;

private:
    QStringList m_words;
    QList<bool> m_inLabel;
    QList<bool> m_inText;
    QRegularExpression m_phrase;
    bool m_together = false;
};
