// SPDX-License-Identifier: MIT
#include "PartNotice.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

QString PartNotice(const TReportPart &part) {
    if (part.earlierBytes == 0)
        return {};
    if (part.earlierLines == 0)
        return QCoreApplication::translate(
            "TForm1",
            "The start of this line is only in the printout's file: open it with "
            "Earlier Printouts (Ctrl+O).");
    // Counted outside the call: lupdate does not get through a template's arguments there.
    const int lines = int(std::min<qint64>(part.earlierLines, INT_MAX));
    return QCoreApplication::translate(
        "TForm1",
        "%n earlier line(s) of this printout are only in its file: open it with "
        "Earlier Printouts (Ctrl+O).",
        nullptr, lines);
}
