// SPDX-License-Identifier: MIT
#pragma once
// Where a page's report stands in it, for a page that holds only the last part of a long
// report: the view then lets go of the lines the report's part let go of, in place.
#include <QtGlobal>

struct TPagePart {
    // Where the report's bytes start in the page; -1: not said (the page is only ever
    // grown at its end, or loaded whole).
    qsizetype reportAt = -1;
    // The report's bytes before them, which the page does not hold.
    qint64 earlierBytes = 0;
};
