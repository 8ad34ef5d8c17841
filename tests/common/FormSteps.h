// SPDX-License-Identifier: MIT
#pragma once
// Steps on the main window for its tests, most of which drive its poll tick by hand.
#include <QAction>
#include <QByteArrayList>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ScrivetUnit1.h"

// Who runs the window's poll tick.
enum class TTicks {
    ByHand,   // the test, with Timer1Timer(), when it is ready for the next: the timer stopped
    ByTimer,  // the window's own timer, every 500 ms, as when the program runs
};

// From now on the test runs form's poll tick (TTicks::ByHand).
inline void TickByHand(TForm1 &form) {
    form.Timer1->stop();
}

// Shows form and waits until it is on the screen; whether it got there.
[[nodiscard]] inline bool ShowForm(TForm1 &form, TTicks ticks = TTicks::ByHand) {
    if (ticks == TTicks::ByHand)
        TickByHand(form);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

// Ticks until done() holds or about timeoutMs have passed.
inline bool TickUntil(TForm1 &form, const std::function<bool()> &done, int timeoutMs = 5000) {
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        form.Timer1Timer();
        if (done())
            return true;
        QTest::qWait(5);
    }
    return false;
}

// The port menu from the top down.
inline QByteArrayList MenuNames(const TForm1 &form) {
    QByteArrayList names;
    for (const QAction *item : form.PopupMenu1->actions())
        names.append(item->data().toByteArray());
    return names;
}

// The ports whose menu items are checked.
inline QByteArrayList CheckedPorts(const TForm1 &form) {
    QByteArrayList names;
    for (const QAction *item : form.PopupMenu1->actions()) {
        if (item->isChecked())
            names.append(item->data().toByteArray());
    }
    return names;
}
