// SPDX-License-Identifier: MIT
#pragma once
// Bytes written as the numbers of their values, for tables of device bytes.
#include <QByteArray>
#include <initializer_list>

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}
