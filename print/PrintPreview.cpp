// SPDX-License-Identifier: MIT
#include "PrintPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "PagePrint.h"
#include "PreviewButtons.h"

namespace {

// At least the main window's size and three quarters of the screen's height, on the screen.
QSize PreviewSize(const QDialog &dialog, const QWidget *mainWindow) {
    const QScreen *screen = mainWindow ? mainWindow->screen() : dialog.screen();
    // The window manager's frame goes round the preview as round the main window.
    const QSize frame =
        mainWindow ? mainWindow->frameGeometry().size() - mainWindow->size() : QSize();
    const QSize area = screen->availableGeometry().size() - frame;
    QSize size = dialog.sizeHint().expandedTo(QSize(0, area.height() * 3 / 4));
    if (mainWindow)
        size = size.expandedTo(mainWindow->size());
    return size.boundedTo(area);
}

}  // namespace

TPrintPreview::TPrintPreview(QPrinter *printer, TPagePrint &print, const TTellUser &tell,
                             const TPreviewActions &actions, const QDateTime &nameTime,
                             QWidget *parent)
    : QDialog(parent), m_printer(printer), m_print(print), m_tell(tell), m_nameTime(nameTime) {
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(tr("Print Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_pages = new QPrintPreviewWidget(printer, this);
    m_pages->setObjectName(QStringLiteral("PreviewPages"));
    m_pages->setAccessibleName(tr("Print Preview Pages"));
    // One whole page, as large as the window's height allows.
    m_pages->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_pages->setZoomMode(QPrintPreviewWidget::FitInView);
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("PreviewToolBar"));
    m_bar->setWindowTitle(tr("Print Preview"));
    m_bar->setIconSize(QSize(24, 24));
    m_bar->setContextMenuPolicy(Qt::PreventContextMenu);

    m_page = new QSpinBox(this);
    m_page->setObjectName(QStringLiteral("PreviewPage"));
    m_page->setAccessibleName(tr("Page"));
    m_page->setMinimum(1);
    m_page->setKeyboardTracking(false);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("PreviewPageCount"));
    m_count->setContentsMargins(4, 0, 4, 0);

    QHash<QByteArray, QActionGroup *> groups;
    const auto add = [this](QAction *action) {
        // The key in the tooltip, where a mouse user learns it.
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        action->setToolTip(keys.isEmpty() ? action->iconText()
                                          : tr("%1 (%2)").arg(action->iconText(), keys));
        m_bar->addAction(action);
        addAction(action);
    };
    for (const TPreviewButton &button : PreviewButtons()) {
        if (!button.text) {
            m_bar->addSeparator();
            m_bar->addWidget(m_page);
            m_bar->addWidget(m_count);
            m_bar->addSeparator();
            continue;
        }
        auto *action = new QAction(ButtonIcon(button.icon), tr(button.text), this);
        action->setObjectName(QLatin1String(button.id));
        action->setShortcuts(button.keys);
        if (button.group) {
            QActionGroup *&group = groups[button.group];
            if (!group)
                group = new QActionGroup(this);
            action->setCheckable(true);
            group->addAction(action);
        }
        m_actions.insert(button.id, action);
        add(action);
    }
    m_bar->addSeparator();
    // The window's own "Print..." and "Save as PDF...": the first takes the key that opened
    // the preview, the second its text and key.
    auto *printAction = new QAction(ButtonIcon("printer"), tr("Print"), this);
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcuts(actions.print->shortcuts());
    add(printAction);
    auto *save = new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                             actions.savePdf->text(), this);
    save->setObjectName(QStringLiteral("savePdfAction"));
    save->setShortcuts(actions.savePdf->shortcuts());
    // Without a theme icon the button shows its text.
    save->setIconText(save->text());
    add(save);
    save->setToolTip(QCoreApplication::translate("PdfSave", "Save as PDF"));
    // Toolbar buttons take no focus of their own: every one is reached by Tab.
    for (QAction *action : m_bar->actions()) {
        if (QWidget *widget = m_bar->widgetForAction(action); widget && widget != m_page)
            widget->setFocusPolicy(Qt::TabFocus);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    if (!actions.note.isEmpty()) {
        auto *note = new QLabel(actions.note, this);
        note->setObjectName(QStringLiteral("PreviewNote"));
        note->setWordWrap(true);
        note->setMargin(4);
        layout->addWidget(note);
    }
    layout->addWidget(m_pages, 1);

    const auto on = [this](const char *id, auto slot) {
        connect(m_actions.value(id), &QAction::triggered, this, slot);
    };
    on("fitWidth", [this] { m_pages->fitToWidth(); });
    on("fitPage", [this] { m_pages->fitInView(); });
    on("zoomIn", [this] {
        m_pages->zoomIn();
        ShowState();
    });
    on("zoomOut", [this] {
        m_pages->zoomOut();
        ShowState();
    });
    on("portrait", [this] { m_pages->setPortraitOrientation(); });
    on("landscape", [this] { m_pages->setLandscapeOrientation(); });
    on("firstPage", [this] { m_pages->setCurrentPage(1); });
    on("previousPage", [this] { m_pages->setCurrentPage(m_pages->currentPage() - 1); });
    on("nextPage", [this] { m_pages->setCurrentPage(m_pages->currentPage() + 1); });
    on("lastPage", [this] { m_pages->setCurrentPage(m_pages->pageCount()); });
    on("singlePage", [this] { m_pages->setSinglePageViewMode(); });
    on("facingPages", [this] { m_pages->setFacingPagesViewMode(); });
    on("allPages", [this] { m_pages->setAllPagesViewMode(); });
    on("pageSetup", [this] { PageSetup(); });
    connect(printAction, &QAction::triggered, this, &TPrintPreview::Print);
    connect(save, &QAction::triggered, this, &TPrintPreview::SaveAsPdf);
    connect(m_page, &QSpinBox::valueChanged, m_pages, &QPrintPreviewWidget::setCurrentPage);
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this, &TPrintPreview::ShowState);
    ShowState();

    connect(m_pages, &QPrintPreviewWidget::paintRequested, &print, [this](QPrinter *target) {
        // "Print to File" saves as "Save as PDF..." does, whole or not at all.
        if (PrintsToPdfFile(target))
            SavePdfAs(m_print, target->pageLayout(), target->pageRanges(), target->outputFileName(),
                      this, m_tell);
        else
            m_print.Print(target);
    });
}

void TPrintPreview::setVisible(bool visible) {
    // The pages are drawn before the window shows, as the pages widget would draw them when
    // it is shown: drawing waits for the browser in a loop of its own, and a window closed
    // from inside that loop while being shown would leave exec() waiting for good.
    if (visible && !m_drawn) {
        m_drawn = true;
        m_pages->updatePreview();
    }
    QDialog::setVisible(visible);
}

void TPrintPreview::ShowState() {
    const int count = m_pages->pageCount();
    const int current = m_pages->currentPage();
    {
        const QSignalBlocker blocker(m_page);
        m_page->setMaximum(std::max(1, count));
        m_page->setValue(current);
    }
    m_count->setText(tr("of %1").arg(count));
    m_actions.value("firstPage")->setEnabled(current > 1);
    m_actions.value("previousPage")->setEnabled(current > 1);
    m_actions.value("nextPage")->setEnabled(current < count);
    m_actions.value("lastPage")->setEnabled(current < count);
    const bool portrait = m_pages->orientation() == QPageLayout::Portrait;
    m_actions.value(portrait ? "portrait" : "landscape")->setChecked(true);
    switch (m_pages->viewMode()) {
        case QPrintPreviewWidget::SinglePageView:
            m_actions.value("singlePage")->setChecked(true);
            break;
        case QPrintPreviewWidget::FacingPagesView:
            m_actions.value("facingPages")->setChecked(true);
            break;
        case QPrintPreviewWidget::AllPagesView:
            m_actions.value("allPages")->setChecked(true);
            break;
    }
    const QPrintPreviewWidget::ZoomMode zoom = m_pages->zoomMode();
    m_actions.value("fitWidth")->setChecked(zoom == QPrintPreviewWidget::FitToWidth);
    m_actions.value("fitPage")->setChecked(zoom == QPrintPreviewWidget::FitInView);
}

void TPrintPreview::SaveAsPdf() {
    // As after printing: the job is done.
    if (AskAndSavePdf(m_print, m_printer->pageLayout(), this, m_tell, m_nameTime))
        accept();
}

void TPrintPreview::Print() {
    // Without a printer "Print" could only write a PDF file, through a dialog that adds
    // ".pdf" after it has checked the name, so that it replaces a file without a word: it
    // saves as "Save as PDF..." does instead.
    if (m_printer->outputFormat() != QPrinter::NativeFormat) {
        SaveAsPdf();
        return;
    }
    QPrintDialog dialog(m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pages->print();
    accept();
}

void TPrintPreview::PageSetup() {
    QPageSetupDialog dialog(m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pages->updatePreview();
    ShowState();
}

void RunPrintPreview(TPagePrint &print, QWidget *parent, const TTellUser &tell,
                     const TPreviewActions &actions, const QDateTime &nameTime) {
    QPrinter printer(QPrinter::HighResolution);
    TPrintPreview preview(&printer, print, tell, actions, nameTime, parent);
    preview.resize(PreviewSize(preview, parent ? parent->window() : nullptr));
    preview.exec();
}

void TPrintDialogs::Preview(const TSnapshot &snapshot, QWidget *parent, const TTellUser &tell,
                            const TPreviewActions &actions) {
    Run(snapshot,
        [&](TPagePrint &print) { RunPrintPreview(print, parent, tell, actions, m_nameTime); });
}

void TPrintDialogs::SavePdf(const TSnapshot &snapshot, QWidget *parent, const TTellUser &tell) {
    Run(snapshot, [&](TPagePrint &print) {
        // The page setup a new print preview starts with.
        const QPrinter printer(QPrinter::HighResolution);
        AskAndSavePdf(print, printer.pageLayout(), parent, tell, m_nameTime);
    });
}

void TPrintDialogs::Run(const TSnapshot &snapshot,
                        const std::function<void(TPagePrint &print)> &run) {
    if (m_open)
        return;
    const std::unique_ptr<TPagePrint> print = snapshot();
    if (!print)
        return;
    m_open = true;
    const auto closed = qScopeGuard([this] { m_open = false; });
    run(*print);
}
