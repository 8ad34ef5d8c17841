#include "WindowSize.h"

QSize FirstWindowSize(const QSize &available) {
    return (available * 3 / 4).expandedTo(kDesignedWindowSize);
}
