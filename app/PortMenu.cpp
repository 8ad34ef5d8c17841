// SPDX-License-Identifier: MIT
#include "PortMenu.h"

#include <QAction>
#include <QMenu>

// "A&B" becomes "A&&B", which Qt draws with a single "&".
QString PortCaption(const QString &text) {
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

QList<QAction *> FillPortMenu(QMenu *menu, const QByteArrayList &names,
                              const std::function<QString(const QByteArray &)> &describe) {
    // deleteLater: a handler of one of these items may still be running below us.
    for (QAction *item : menu->actions()) {
        menu->removeAction(item);
        item->deleteLater();
    }
    QList<QAction *> items;
    for (const QByteArray &name : names) {
        auto *item = new QAction(PortCaption(QString::fromLocal8Bit(name)), menu);
        // The raw bytes, as the caption is decoded and escaped; CheckPortItem() compares these.
        item->setData(name);
        item->setCheckable(true);
        if (describe)
            item->setToolTip(describe(name));
        const QList<QAction *> shown = menu->actions();
        // Each goes before the first: names A, B, C stand as C, B, A in the menu, but are returned
        // as A, B, C.
        menu->insertAction(shown.isEmpty() ? nullptr : shown.first(), item);
        items.append(item);
    }
    return items;
}

// Visits all items, so the former check goes as the new one is set.
void CheckPortItem(QMenu *menu, const std::optional<TPortIdentity> &connected) {
    for (QAction *item : menu->actions())
        item->setChecked(connected && item->data().toByteArray() == connected->port);
}
