// SPDX-License-Identifier: MIT
#pragma once
// The zoom levels of the page, in percent, and the step from one to the next.
#include <array>

inline constexpr std::array<int, 17> kZoomLevels = {25,  33,  50,  67,  75,  80,  90,  100, 110,
                                                    125, 150, 175, 200, 250, 300, 400, 500};

// The level after percent towards larger (direction > 0) or smaller (direction < 0) pages:
// the next level beyond percent, or the end level where there is none. Direction 0: 100.
int ZoomStep(int percent, int direction);
