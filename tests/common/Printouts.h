// SPDX-License-Identifier: MIT
#pragma once
// Printouts as devices send them, for the tests and benchmarks of the whole program.
#include <QByteArray>

// A battery tester's printout as it comes down the line.
inline const QByteArray kBatteryPrintout = QByteArrayLiteral(
    "\r\n"
    "    BATTERY TEST REPORT\r\n"
    "------------------------\r\n"
    "Date: 2024-03-01  10:42\r\n"
    "Rated:     640 A EN\r\n"
    "Measured:  612 A EN\r\n"
    "Voltage:   12.64 V\r\n"
    "R = 4.52 m\xea\r\n"
    "State of health: 95%\r\n"
    "Result: GOOD <RECHARGE> & RETEST\r\n"
    "Technician: J\x81rgen B\x94hm\r\n"
    "Kierowca: \x9d"
    "ukasz \x98wi\xa9tek\r\n"
    "Caf\x82 cr\x88me\r\n"
    "\r\n");
