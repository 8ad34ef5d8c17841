// SPDX-License-Identifier: MIT
#pragma once
// The page's commands with their keys, made once for a window: its keys (added to the
// window, they work anywhere in it), the page menu and the print preview all use these.
#include <QObject>

class QAction;

class TPageActions : public QObject {
    Q_OBJECT
public:
    explicit TPageActions(QObject *parent);

    QAction *find = nullptr;
    QAction *findNext = nullptr;
    QAction *findPrevious = nullptr;
    QAction *zoomIn = nullptr;
    QAction *zoomOut = nullptr;
    QAction *zoomReset = nullptr;
    QAction *print = nullptr;
    QAction *savePdf = nullptr;
    QAction *earlier = nullptr;
};
