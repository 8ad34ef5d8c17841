// SPDX-License-Identifier: MIT
#pragma once
// The termios speed of a baud rate.
#include <termios.h>

// The speed constant of baud into speed; false for a rate termios has no constant for.
bool SpeedFor(int baud, speed_t &speed);
