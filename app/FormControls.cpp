// SPDX-License-Identifier: MIT
#include "FormControls.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "PortMenu.h"
#include "ScrivetUnit1.h"

namespace {

// The width is a minimum, so a longer caption or translation can widen the button. Each button
// brings the separator behind it; the one before the first is added by the caller.
QToolButton *NewButton(QToolBar *bar, const QString &name, const QString &text, int width) {
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(width, 21);
    bar->addWidget(button);
    bar->addSeparator();
    return button;
}

}  // namespace

void AddFormControls(TForm1 &form) {
    // The controls made here are children of the form or of one of its bars, so Qt deletes them
    // with it; the form's fields are plain pointers to them.
    QToolBar *bar = form.ToolBar1 = new QToolBar(&form);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Keeps a right click from passing on to the main window, whose own menu could hide the
    // toolbar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setFixedHeight(25);
    bar->addSeparator();
    form.addToolBar(Qt::TopToolBarArea, bar);
    form.ToolButton2 = NewButton(bar, QStringLiteral("ToolButton2"), TForm1::tr("Print"), 93);
    form.ToolButton4 = NewButton(bar, QStringLiteral("ToolButton4"), TForm1::tr("Clear"), 93);
    form.ToolButton6 =
        NewButton(bar, QStringLiteral("ToolButton6"), TForm1::SelectPortCaption(), 106);
    form.ToolButton6->setToolTip(TForm1::tr("Serial COM Port"));

    form.PopupMenu1 = new QMenu(&form);
    form.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Menus show no item tooltips unless told to, and FillPortMenu() can give each port one.
    form.PopupMenu1->setToolTipsVisible(true);
    form.ToolButton6->setMenu(form.PopupMenu1);
    // The arrow opens the menu, while the button proper still gives a click of its own.
    form.ToolButton6->setPopupMode(QToolButton::MenuButtonPopup);

    form.Panel1 = new QWidget(&form);
    form.Panel1->setObjectName(QStringLiteral("Panel1"));
    form.setCentralWidget(form.Panel1);

    QStatusBar *status = form.StatusBar1 = new QStatusBar(&form);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(true);
    auto *instruction =
        new QLabel(TForm1::tr("Please select Serial COM port connected to device"), status);
    instruction->setObjectName(QStringLiteral("StatusPanel1"));
    instruction->setMinimumWidth(50);
    // Stretch 1 gives the instruction the free width, with permanent widgets to its right.
    status->addWidget(instruction, 1);
    form.setStatusBar(status);
}
