// SPDX-License-Identifier: MIT
#pragma once
// The printouts index of a window (TPrintoutsIndex, its child) done with all it was asked:
// the folder's preparation and sweep at start, a listing, a search. False after timeoutMs.
#include <QObject>
#include <QTest>

#include "PrintoutsIndex.h"

inline bool IndexIdle(const QObject &window, int timeoutMs = 10000) {
    return QTest::qWaitFor(
        [&window] {
            const auto *index = window.findChild<TPrintoutsIndex *>();
            return index && !index->Busy();
        },
        timeoutMs);
}
