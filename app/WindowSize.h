#pragma once
// The main window's size when it is first shown.
#include <QSize>

// The window's designed size.
inline constexpr QSize kDesignedWindowSize(640, 480);

// What a new window gets on the desktop the program was made for: three quarters of the
// screen's available width and height, no smaller than the designed size.
QSize FirstWindowSize(const QSize &available);
