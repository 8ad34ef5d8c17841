#include "PortMenu.h"

#include <QAction>
#include <QMenu>

void CheckPortItem(QMenu *menu, const QByteArray *port) {
    for (QAction *item : menu->actions())
        item->setChecked(port && item->data().toByteArray() == *port);
}
