// SPDX-License-Identifier: MIT
#pragma once
// The system's message for an error number, safe on any thread (strerror's buffer is
// shared by all of them; the writer's thread and the window's thread both ask).
#include <QByteArray>

#include <string.h>

inline QByteArray SystemErrorText(int error) {
    char buffer[512];
    // The GNU strerror_r: it answers with a pointer, to buffer or to a text of its own.
    return QByteArray(::strerror_r(error, buffer, sizeof buffer));
}
