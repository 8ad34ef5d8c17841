// SPDX-License-Identifier: MIT
#pragma once
// The line of each earlier printout that tells it from the others, for the list.
#include <QByteArray>
#include <QList>
#include <QStringList>

// For each printout's head lines (TCaptureEntry::lines), the line that tells it from the
// others: its first line that is not a rule (only punctuation, symbols and blanks) and
// that not most of the other printouts of its kind (those with the same first such line)
// have as well: a device starts every printout with the same header. Where there is none,
// the first such line. Control bytes are left out (an ESC with the byte it commands) and
// a run of blanks is one blank.
QStringList IdentifyingLines(const QList<QList<QByteArray>> &heads);
