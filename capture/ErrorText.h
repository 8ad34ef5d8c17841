#pragma once
// The system's text for an error number, as the status bar and the dialogs show it.
#include <QString>

#include <string.h>

inline QString ErrorText(int error) {
    // strerror_r, not strerror: the capture writer and the printouts index ask from
    // threads of their own. (GNU's strerror_r, which returns the text.)
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}
