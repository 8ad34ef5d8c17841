#pragma once
class QString;

// The program's only message box: modal, titled "Confirm", a question icon, the text
// and one "OK" button that Enter, Escape and the close button all stand for. Timer
// ticks go on while it is open.
void ShowConfirmBox(const QString &text);
