// SPDX-License-Identifier: MIT
#include "OpenRetries.h"

#include <QCoreApplication>
#include <QThread>

#include "BlockSerial.h"

// Repeats a failed open in a blocking loop; with retries at 0 it returns true without touching
// port.
bool RetryOpen(TBlockSerial &port, const QByteArray &name, const std::function<bool()> &superseded,
               int retries, unsigned long delayMs) {
    for (int retry = 0; retry < retries; ++retry) {
        QCoreApplication::processEvents();
        if (superseded())
            return false;
        // No events are handled between the check and the open, so superseded()'s answer still
        // holds.
        QThread::msleep(delayMs);
        port.OpenPort(name);
        if (port.ErrorCode() == 0)
            break;
    }
    return true;
}
