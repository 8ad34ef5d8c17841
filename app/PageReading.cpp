/*
 * Equips a window that shows a printout with a zoom label, a find bar and keyboard shortcuts, and
 * tests whether a text is blank. The view's signals and the window's shortcuts lead to the same
 * print, save and find actions, so each works from either side. Zoom keys act on the view, whose
 * signal then updates the label. The pieces belong to the window or its status bar; the returned
 * struct only points to them.
 */
#include "PageReading.h"

#include <QByteArray>
#include <QLabel>
#include <QMainWindow>
#include <QShortcut>
#include <QStatusBar>

#include "FindBar.h"
#include "ReportView.h"

TPageReading SetUpPageReading(QMainWindow *window, TReportView *view,
                              const std::function<void()> &print,
                              const std::function<void()> &savePdf) {
    TPageReading reading;
    QStatusBar *status = window->statusBar();
    reading.zoom = new QLabel(status);
    reading.zoom->setObjectName(QStringLiteral("StatusZoom"));
    reading.zoom->hide();
    status->addPermanentWidget(reading.zoom);
    // Anywhere in the window, the view included; the view has no print key of its own.
    QObject::connect(new QShortcut(QKeySequence::Print, window), &QShortcut::activated, window,
                     print);
    QObject::connect(new QShortcut(QKeySequence::Save, window), &QShortcut::activated, window,
                     savePdf);
    // Without a view there is still the label, print and save; findBar is left as TPageReading
    // sets it.
    if (!view)
        return reading;
    auto *findBar = new TFindBar(view, window);
    reading.findBar = findBar;
    window->addToolBar(Qt::BottomToolBarArea, findBar);
    findBar->hide();
    QLabel *zoom = reading.zoom;
    QObject::connect(view, &TReportView::ZoomChanged, zoom, [zoom](int percent) {
        zoom->setText(QStringLiteral("%1 %").arg(percent));
        // At 125 the label reads "125 %"; at 100 it disappears.
        zoom->setVisible(percent != 100);
    });
    QObject::connect(view, &TReportView::FindRequested, findBar, &TFindBar::Open);
    QObject::connect(view, &TReportView::PrintRequested, window, print);
    QObject::connect(view, &TReportView::SavePdfRequested, window, savePdf);
    // Anywhere in the window, the view and the find bar included.
    const auto key = [window](const QList<QKeySequence> &keys, auto *target, auto slot) {
        auto *shortcut = new QShortcut(window);
        shortcut->setKeys(keys);
        QObject::connect(shortcut, &QShortcut::activated, target, slot);
    };
    key({QKeySequence::Find}, findBar, &TFindBar::Open);
    key({QKeySequence(Qt::Key_F3)}, findBar, &TFindBar::Next);
    key({QKeySequence(Qt::SHIFT | Qt::Key_F3)}, findBar, &TFindBar::Previous);
    // On many keyboards plus is Shift with the equals key, so Ctrl and that key alone zooms in
    // too.
    key({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, view,
        &TReportView::ZoomIn);
    key({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, view, &TReportView::ZoomOut);
    key({QKeySequence(Qt::CTRL | Qt::Key_0)}, view, &TReportView::ZoomReset);
    return reading;
}

bool IsBlank(const QByteArray &text) {
    for (const char c : text) {
        // The cast matters where char is signed: byte 252 would be -4 and pass for blank. Bytes 0
        // to 32 are blank, and so is an empty text.
        if (static_cast<unsigned char>(c) > 32)
            return false;
    }
    return true;
}
