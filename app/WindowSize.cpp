#include "WindowSize.h"

QSize FirstWindowSize(const QSize &available) {
    return QSize(available.width() * 3 / 4, available.height() * 3 / 4)
        .expandedTo(kDesignedWindowSize);
}
