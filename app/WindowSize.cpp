// SPDX-License-Identifier: MIT
#include "WindowSize.h"

#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "ReadingTools.h"
#include "ZoomSteps.h"

namespace {
// Below the toolbar and above the status bar: the find bar and a few lines of the page.
constexpr int kPageHeight = 160;
}  // namespace

QSize FirstWindowSize(const QSize &available) {
    return QSize(available.width() * 3 / 4, available.height() * 3 / 4)
        .expandedTo(kDesignedWindowSize);
}

QSize MinimumWindowSize(QToolBar *toolBar, QToolButton *portButton, QStatusBar *statusBar,
                        const QString &usualCaption) {
    // Measured as shown: polished in the style, the port button with the longest caption.
    toolBar->ensurePolished();
    statusBar->ensurePolished();
    const QString caption = portButton->text();
    portButton->setText(usualCaption);
    const QSize toolBarSize = toolBar->sizeHint();
    portButton->setText(caption);
    // The zoom's label at its widest, the largest zoom (hidden at 100 %), and the gap the
    // status bar leaves before it.
    const int statusWidth =
        statusBar->sizeHint().width() +
        statusBar->fontMetrics().horizontalAdvance(ZoomText(kZoomLevels.back())) + 16;
    return {std::max(toolBarSize.width(), statusWidth),
            toolBarSize.height() + statusBar->sizeHint().height() + kPageHeight};
}
