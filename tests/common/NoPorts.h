// SPDX-License-Identifier: MIT
#pragma once
// A machine without serial ports, for tests of the window that need none.
#include <memory>

#include "BlockSerial.h"
#include "ScrivetUnit1.h"

inline TWindowWiring NoPorts() {
    TWindowWiring hw;
    hw.ListSerialPorts = [] { return QByteArray(); };
    hw.NewSerial = [] { return std::make_unique<TBlockSerial>(); };
    return hw;
}
