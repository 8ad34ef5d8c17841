// SPDX-License-Identifier: MIT
#pragma once
// The window of the printout chosen in the dialog "Earlier Printouts": the one open
// already, brought to the front at once, or the new one once the index has read its file.
// Null when none came within timeoutMs.
#include <QObject>
#include <QPointer>
#include <QTest>

#include "EarlierPrintouts.h"
#include "PrintoutWindow.h"

inline TPrintoutWindow *OpenChosenAndWait(TEarlierPrintouts *dialog, int timeoutMs = 60000) {
    QPointer<TPrintoutWindow> opened;
    const QMetaObject::Connection connection =
        QObject::connect(dialog, &TEarlierPrintouts::Opened, dialog,
                         [&opened](TPrintoutWindow *window) { opened = window; });
    if (TPrintoutWindow *open = dialog->OpenChosen()) {
        QObject::disconnect(connection);
        return open;
    }
    const bool came = QTest::qWaitFor([&opened] { return !opened.isNull(); }, timeoutMs);
    QObject::disconnect(connection);
    return came ? opened.data() : nullptr;
}
