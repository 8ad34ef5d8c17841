// SPDX-License-Identifier: MIT
#include "PdfFileName.h"

#include <QDateTime>

#include <algorithm>

namespace {
// Far below the 255 bytes a name may have on Linux, leaving room for ".pdf" and the
// temporary name the file is written under before it gets its own.
constexpr qsizetype kMaxStemBytes = 200;

bool Forbidden(QChar c) {
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c) ||
           // Bidirectional embeddings, overrides and isolates turn the name round on the
           // screen ("\u202Efdp.exe"); line and paragraph separators break it in two.
           (c >= u'\u202a' && c <= u'\u202e') || (c >= u'\u2066' && c <= u'\u2069') ||
           c == u'\u2028' || c == u'\u2029';
}

// Each character that may not stand in a file name, and each half of a surrogate pair
// without its other half, replaced by "-".
void ReplaceRefused(QString &stem) {
    for (qsizetype i = 0; i < stem.size(); ++i) {
        const QChar c = stem.at(i);
        if (c.isHighSurrogate() && i + 1 < stem.size() && stem.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || Forbidden(c))
            stem[i] = u'-';
    }
}

bool Blank(QChar c) {
    return c == u'.' || c.isSpace();
}

// Cut to at most kMaxStemBytes of UTF-8, never inside a character.
QString Shortened(const QString &stem) {
    QString cut;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        const bool pair = stem.at(i).isHighSurrogate() && i + 1 < stem.size();
        const QString one = stem.mid(i, pair ? 2 : 1);
        bytes += one.toUtf8().size();
        if (bytes > kMaxStemBytes)
            break;
        cut += one;
        i += pair ? 1 : 0;
    }
    return cut;
}
}  // namespace

QString SuggestedPdfName(const QString &vehicle, const QString &date, const QDateTime &time) {
    QString stem = QString(vehicle.trimmed() + u' ' + date.trimmed()).trimmed();
    ReplaceRefused(stem);
    // Windows drops dots and blanks at the end of a name; at the start they hide the file.
    while (!stem.isEmpty() && Blank(stem.front()))
        stem.remove(0, 1);
    stem = Shortened(stem);
    while (!stem.isEmpty() && Blank(stem.back()))
        stem.chop(1);
    // A name of dashes alone says nothing about the vehicle.
    const QList<uint> letters = stem.toUcs4();
    if (std::none_of(letters.cbegin(), letters.cend(),
                     [](uint c) { return QChar::isLetterOrNumber(c); }))
        stem = QStringLiteral("Scrivet ") + time.toString(QStringLiteral("yyyy-MM-dd HHmm"));
    return stem + QStringLiteral(".pdf");
}

QString WithPdfSuffix(const QString &path) {
    if (path.isEmpty() || path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}
