// SPDX-License-Identifier: MIT
#pragma once
// The caption the port button shows for a connected port: the port's name, its "&" doubled
// as a button's text wants it, and " Connected OK".
#include <QByteArray>
#include <QString>

inline QString Connected(const QByteArray &port) {
    return QString::fromLocal8Bit(port).replace(u'&', QStringLiteral("&&")) +
           QStringLiteral(" Connected OK");
}
