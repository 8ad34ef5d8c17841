// SPDX-License-Identifier: MIT
#pragma once
// The reading side of a window that shows a report page: the find bar, the zoom in the
// status bar, the page menu's requests and the keys, the same in every such window.
#include <functional>

class QByteArray;
class QLabel;
class QMainWindow;
class QString;
class TFindBar;
class TPageActions;
class TReportView;

struct TReadingTools {
    // Null without a view.
    TFindBar *findBar = nullptr;
    QLabel *zoom = nullptr;
    // The window's page actions: the view's, or the window's own without a view.
    TPageActions *actions = nullptr;
};

// Sets it up in window for view (which may be null: then only the zoom label and the
// print and save keys). print and savePdf are the window's own "Print" and "Save as
// PDF...", for the keys anywhere in the window and for the page menu.
TReadingTools AddReadingTools(QMainWindow *window, TReportView *view,
                              const std::function<void()> &print,
                              const std::function<void()> &savePdf);

// The zoom as the status bar shows it: "125 %".
QString ZoomText(int percent);

// True when nothing but bytes 0..32 remain after trimming them from both ends: a report
// with nothing to print.
bool IsBlank(const QByteArray &text);

// The gate before a print or a PDF of either window: true, after the box that says so
// (EmptyDataText), when reportHtml IsBlank; the same for a report already known blank.
bool NothingToPrint(const QByteArray &reportHtml);
bool NothingToPrint(bool blank);
