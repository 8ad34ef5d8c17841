// SPDX-License-Identifier: MIT
#pragma once
// The system's text for an error number, as the status bar and the dialogs show it.
#include <QString>

#include "SystemError.h"

inline QString ErrorText(int error) {
    return QString::fromLocal8Bit(SystemErrorText(error));
}
