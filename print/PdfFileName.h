// SPDX-License-Identifier: MIT
#pragma once
// The name a saved PDF is offered under, and the ending it always gets.
#include <QString>

class QDateTime;

// "<vehicle> <date>.pdf" from the logo page's fields as typed; "Scrivet <yyyy-MM-dd HHmm>.pdf"
// of time (the time of saving, or an earlier printout's own) when they hold nothing that
// names the file. Characters that cannot stand in a file
// name on Linux or Windows, or would make it show as another (bidirectional controls, line
// and paragraph separators, halves of surrogate pairs alone), become "-"; leading dots and
// blanks go.
QString SuggestedPdfName(const QString &vehicle, const QString &date, const QDateTime &time);

// path with ".pdf" appended unless it already ends so (in any case).
QString WithPdfSuffix(const QString &path);
