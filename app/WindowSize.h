// SPDX-License-Identifier: MIT
#pragma once
// The main window's size when it is first shown, and the smallest it may get.
#include <QSize>
#include <QString>

class QStatusBar;
class QToolBar;
class QToolButton;

// The window's designed size.
inline constexpr QSize kDesignedWindowSize(640, 480);

// What a new window gets on the desktop the program was made for: three quarters of the
// screen's available width and height, no smaller than the designed size.
QSize FirstWindowSize(const QSize &available);

// The smallest size at which the toolbar's buttons stay whole (none moves into the
// toolbar's overflow menu), the port button with usualCaption (a usual port, connected,
// as the window's language says it), and the status bar's text is whole beside the zoom, with room
// left for a few lines of the page and the find bar.
QSize MinimumWindowSize(QToolBar *toolBar, QToolButton *portButton, QStatusBar *statusBar,
                        const QString &usualCaption);
