#pragma once
// The port menu's marks.
#include <QByteArray>

class QMenu;

// Checks the item of port in menu and unchecks all the others; with no port, none.
void CheckPortItem(QMenu *menu, const QByteArray *port);
