// SPDX-License-Identifier: MIT
#include "ConfirmBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

QWidget *BoxOwner() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Dialogs and other top-level windows fail the cast, and a main window not yet shown fails
        // the second test.
        if (qobject_cast<QMainWindow *>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

QString EmptyDataText() {
    return QCoreApplication::translate("ConfirmBox", "Please check empty data.");
}

void ShowConfirmBox(const QString &text) {
    // Centred on the main window and its transient; application-modal all the same.
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("ConfirmBox", "Confirm"),
                    text, QMessageBox::NoButton, BoxOwner());
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    // NoButton in the constructor leaves the box bare, so this is its one button, set for both
    // Enter and Escape below.
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Blocks in an event loop of its own; callers go on once the box is closed.
    box.exec();
}
