// SPDX-License-Identifier: MIT
#pragma once
// The report view's page menu, opened as the user opens it.
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "ReportView.h"

// Right-clicks view at at; the menu that opened (null: none). Tried again while none
// opens: a click that reaches the X server before it has made the view's window active,
// or while a menu just closed still holds the pointer, opens nothing.
inline QMenu *OpenPageMenu(TReportView *view, const QPoint &at) {
    QWidget *input = view->focusProxy() ? view->focusProxy() : view;
    QMenu *menu = nullptr;
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
        view->activateWindow();
        QTest::mouseClick(input, Qt::RightButton, {}, at);
        (void)QTest::qWaitFor(
            [&] {
                menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                return menu && menu->isVisible();
            },
            5000);
    }
    return menu;
}
