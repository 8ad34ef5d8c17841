// SPDX-License-Identifier: MIT
#pragma once
// The port menu: one item per listed port, under its name exactly, the connected one checked.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "PortRules.h"

class QAction;
class QMenu;

// Button and action texts treat "&" as a mnemonic marker; captions must show the port
// name exactly.
QString PortCaption(const QString &text);

// Replaces menu's items by one checkable item per name, the one listed last at the top,
// each holding its name as data and, where describe is set, its tooltip. Returns them in
// list order.
QList<QAction *> FillPortMenu(QMenu *menu, const QByteArrayList &names,
                              const std::function<QString(const QByteArray &)> &describe);

// Checks the item of the connected port in menu and unchecks all the others; with no
// connected port, none.
void CheckPortItem(QMenu *menu, const std::optional<TPortIdentity> &connected);
