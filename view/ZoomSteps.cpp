// SPDX-License-Identifier: MIT
#include "ZoomSteps.h"

#include <algorithm>

// Finds the neighbouring zoom level by binary search, so kZoomLevels must stay in ascending order.
int ZoomStep(int percent, int direction) {
    if (direction == 0)
        return 100;
    if (direction > 0) {
        const auto next = std::upper_bound(kZoomLevels.cbegin(), kZoomLevels.cend(), percent);
        return next == kZoomLevels.cend() ? kZoomLevels.back() : *next;
    }
    // The level before this one is strictly below percent: 100 gives 90, 105 gives 100.
    const auto next = std::lower_bound(kZoomLevels.cbegin(), kZoomLevels.cend(), percent);
    return next == kZoomLevels.cbegin() ? kZoomLevels.front() : *(next - 1);
}
