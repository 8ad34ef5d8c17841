// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

class QWidget;

// The program's only message box: modal, titled "Confirm", a question icon, the text
// and one "OK" button that Enter, Escape and the close button all stand for. Timer
// ticks go on while it is open. It opens over the main window.
void ShowConfirmBox(const QString &text);

// What it says when there is nothing to print or save.
QString EmptyDataText();

// The window message boxes open over: the main window once it is shown, else none.
QWidget *BoxOwner();
