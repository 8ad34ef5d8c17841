// SPDX-License-Identifier: MIT
#include "ReadingTools.h"

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "ConfirmBox.h"
#include "FindBar.h"
#include "PageActions.h"
#include "ReportView.h"

TReadingTools AddReadingTools(QMainWindow *window, TReportView *view,
                              const std::function<void()> &print,
                              const std::function<void()> &savePdf) {
    TReadingTools reading;
    QStatusBar *status = window->statusBar();
    reading.zoom = new QLabel(status);
    reading.zoom->setObjectName(QStringLiteral("StatusZoom"));
    reading.zoom->hide();
    status->addPermanentWidget(reading.zoom);
    // One set of the page's actions for the window: the view's, or without one its own.
    TPageActions *actions = view ? view->Actions() : new TPageActions(window);
    reading.actions = actions;
    // Added to the window, their keys work anywhere in it, the view and the find bar included.
    window->addActions({actions->print, actions->savePdf});
    if (!view) {
        QObject::connect(actions->print, &QAction::triggered, window, print);
        QObject::connect(actions->savePdf, &QAction::triggered, window, savePdf);
        return reading;
    }
    // A page the browser could not show says so, instead of a blank window.
    auto *failed = new QLabel(
        QCoreApplication::translate(
            "TReadingTools", "The page could not be shown; the printout is kept in its file."),
        status);
    failed->setObjectName(QStringLiteral("StatusPageFailed"));
    failed->hide();
    status->addWidget(failed);
    QObject::connect(view, &TReportView::PageFailed, failed, &QWidget::show);
    QObject::connect(view, &TReportView::PageRecovered, failed, &QWidget::hide);
    auto *findBar = new TFindBar(view, window);
    reading.findBar = findBar;
    window->addToolBar(Qt::BottomToolBarArea, findBar);
    findBar->hide();
    QLabel *zoom = reading.zoom;
    QObject::connect(view, &TReportView::ZoomChanged, zoom, [zoom](int percent) {
        zoom->setText(ZoomText(percent));
        zoom->setVisible(percent != 100);
    });
    QObject::connect(view, &TReportView::FindRequested, findBar, &TFindBar::Open);
    QObject::connect(view, &TReportView::PrintRequested, window, print);
    QObject::connect(view, &TReportView::SavePdfRequested, window, savePdf);
    window->addActions({actions->find, actions->findNext, actions->findPrevious, actions->zoomIn,
                        actions->zoomOut, actions->zoomReset});
    QObject::connect(actions->findNext, &QAction::triggered, findBar, &TFindBar::Next);
    QObject::connect(actions->findPrevious, &QAction::triggered, findBar, &TFindBar::Previous);
    return reading;
}

QString ZoomText(int percent) {
    // French puts a narrow space before the sign, German a plain one: the translation says.
    return QCoreApplication::translate("ReadingTools", "%1 %").arg(percent);
}

bool NothingToPrint(const QByteArray &reportHtml) {
    return NothingToPrint(IsBlank(reportHtml));
}

bool NothingToPrint(bool blank) {
    if (blank)
        ShowConfirmBox(EmptyDataText());
    return blank;
}

bool IsBlank(const QByteArray &text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 32)
            return false;
    }
    return true;
}
