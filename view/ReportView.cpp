#include "ReportView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPrinter>
#include <QScopeGuard>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlScheme>

#include <limits>

#include "PageFind.h"
#include "PagePrint.h"
#include "PageRequestGuard.h"
#include "PageSchemeHandler.h"
#include "PageScripts.h"
#include "PdfSave.h"
#include "PrintPreview.h"
#include "ZoomSteps.h"

namespace {

// The view shows one page per browser page and never goes back, forward or reloads: a
// reload would throw away what was typed into the fields.
class TReportPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &, NavigationType type, bool) override {
        return type != NavigationTypeReload && type != NavigationTypeBackForward;
    }
};

QAction *AddItem(QMenu *menu, const QString &text, const QKeySequence &keys, bool enabled = true) {
    QAction *item = menu->addAction(text);
    item->setShortcut(keys);
    item->setEnabled(enabled);
    return item;
}

}  // namespace

void TReportView::PrepareBeforeApplication() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QWebEngineUrlScheme scheme(TPageSchemeHandler::kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // The logo page refers to its picture with a file:// URL.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    TPageRequestGuard::PrepareBeforeApplication();
}

TReportView::TReportView(QWidget *parent) : QWebEngineView(parent) {
    // Off the record: the view keeps no cache, cookies or settings anywhere.
    m_profile = new QWebEngineProfile(this);
    m_handler = new TPageSchemeHandler(m_profile);
    m_profile->installUrlSchemeHandler(TPageSchemeHandler::kScheme, m_handler);
    m_guard = new TPageRequestGuard(m_profile);
    InstallPageScripts(m_profile);
    // An own blank page, so the view never creates one on the disk-backed default profile.
    setPage(NewPage());
}

QWebEnginePage *TReportView::NewPage() {
    auto *page = new TReportPage(m_profile, this);
    ApplyZoom(page);
    return page;
}

TReportView::~TReportView() {
    // Answers that come while the pages go are moot.
    m_work = TWork::Idle;
    m_findAsked = std::numeric_limits<quint64>::max();
    // The pages must go before the profile they were made with.
    delete m_loading;
    delete page();
}

void TReportView::SetLogoFile(const QString &path) {
    m_guard->SetLogoFile(path);
}

void TReportView::ShowPage(const QByteArray &page) {
    Show(page, false);
}

void TReportView::LoadPage(const QByteArray &page) {
    Show(page, true);
}

void TReportView::Show(const QByteArray &page, bool whole) {
    m_pending = TPendingPage{page, whole};
    if (m_work == TWork::Idle)
        ShowNext();
}

void TReportView::ShowNext() {
    const TPendingPage next = *std::exchange(m_pending, std::nullopt);
    if (!next.whole && m_shownAlive) {
        const TPageGrowth growth = PlanGrowth(m_shownBytes, m_shownShape, next.bytes);
        if (growth.possible) {
            Grow(growth, next.bytes);
            return;
        }
    }
    Load(next.bytes);
}

void TReportView::Load(const QByteArray &bytes) {
    m_work = TWork::Loading;
    m_loadingBytes = bytes;
    m_loadingUrl = m_handler->Serve(m_loadingBytes);
    QWebEnginePage *loading = NewPage();
    m_loading = loading;
    connect(loading, &QWebEnginePage::loadFinished, this,
            [this, loading](bool ok) { OnLoadFinished(loading, ok); });
    connect(loading, &QWebEnginePage::renderProcessTerminated, this,
            [this, loading] { OnLoadFinished(loading, false); });
    loading->load(m_loadingUrl);
}

bool TReportView::EndInView() const {
    const QWebEnginePage *shown = page();
    const qreal viewport = height() / shown->zoomFactor();
    return shown->scrollPosition().y() + viewport >= shown->contentsSize().height() - 2;
}

void TReportView::OnLoadFinished(QWebEnginePage *loaded, bool ok) {
    if (m_work != TWork::Loading || loaded != m_loading)
        return;
    m_work = TWork::Idle;
    m_loading = nullptr;
    disconnect(loaded, nullptr, this, nullptr);
    // A new document starts at the top, unless the end of the page was followed.
    const bool follow = !m_shownUrl.isEmpty() && EndInView();
    QWebEnginePage *old = page();
    // Zoom belongs to each page: the new one gets the view's.
    ApplyZoom(loaded);
    setPage(loaded);
    delete old;
    // What the page that went answers now is moot.
    m_findAsked = m_findSerial + 1;
    m_handler->Withdraw(m_shownUrl);
    m_shownUrl = std::exchange(m_loadingUrl, {});
    m_shownBytes = std::exchange(m_loadingBytes, {});
    m_shownAlive = ok;
    m_shownShape = ok ? ScanPage(m_shownBytes) : TPageShape{};
    connect(loaded, &QWebEnginePage::renderProcessTerminated, this, &TReportView::OnShownDied);
    if (ok && follow)
        RunOnShown(TWork::ScrollingToEnd, ScrollToEndCall(),
                   [this](const QVariant &) { Changed(TFindMode::Loaded); });
    else
        Changed(TFindMode::Loaded);
}

void TReportView::RunOnShown(TWork work, const QString &script,
                             std::function<void(const QVariant &result)> answered) {
    m_work = work;
    const quint64 serial = ++m_scriptSerial;
    // A world of its own: nothing of the page's own scripts (it has none) can interfere.
    page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld,
        [this, work, serial, answered = std::move(answered)](const QVariant &result) {
            if (m_work != work || serial != m_scriptSerial)
                return;
            m_work = TWork::Idle;
            answered(result);
        });
}

void TReportView::Grow(const TPageGrowth &growth, const QByteArray &next) {
    m_growingBytes = next;
    m_growingShape = growth.nextShape;
    RunOnShown(TWork::Growing, GrowthCall(growth),
               [this](const QVariant &result) { OnGrowthAnswer(result); });
}

void TReportView::OnGrowthAnswer(const QVariant &result) {
    const QByteArray growing = std::exchange(m_growingBytes, {});
    if (ReadGrowthAnswer(result).grown) {
        m_shownBytes = growing;
        m_shownShape = m_growingShape;
        m_handler->Replace(m_shownUrl, m_shownBytes);
        Changed(TFindMode::Grown);
        return;
    }
    // The document was not what the view took it for, or its process died: the page
    // loads whole, unless a newer one is waiting, which then does.
    m_shownShape = {};
    if (m_pending)
        ShowNext();
    else
        Load(growing);
}

void TReportView::OnShownDied() {
    m_shownAlive = false;
    m_shownShape = {};
    // The script running on the page will not answer: on as if it had answered nothing,
    // but a recount's count of the dead page is not told.
    const TWork work = m_work;
    if (work == TWork::Idle || work == TWork::Loading)
        return;
    m_work = TWork::Idle;
    if (work == TWork::Growing)
        OnGrowthAnswer({});
    else if (work == TWork::ScrollingToEnd)
        Changed(TFindMode::Loaded);
    else
        Settle();
}

void TReportView::Changed(TFindMode mode) {
    if (m_shownAlive && !m_findText.isEmpty())
        RecountFind(mode);
    else
        Settle();
}

void TReportView::Settle() {
    m_work = TWork::Idle;
    if (m_pending)
        ShowNext();
    else
        Q_EMIT PageShown();
}

std::unique_ptr<TPagePrint> TReportView::SnapshotForPrint() {
    const bool shown = !m_shownUrl.isEmpty();
    if (!shown && m_work != TWork::Loading)
        return nullptr;
    return std::make_unique<TPagePrint>(m_profile, m_handler, shown ? m_shownBytes : m_loadingBytes,
                                        shown ? page() : nullptr);
}

void TReportView::OpenPrintPreview() {
    RunPrintDialog([this](TPagePrint &print) { RunPrintPreview(print, window(), ShowMessage); });
}

void TReportView::SaveAsPdf() {
    RunPrintDialog([this](TPagePrint &print) {
        // The page setup a new print preview starts with.
        const QPrinter printer(QPrinter::HighResolution);
        AskAndSavePdf(print, printer.pageLayout(), window(), ShowMessage);
    });
}

void TReportView::RunPrintDialog(const std::function<void(TPagePrint &print)> &run) {
    if (m_printDialogOpen)
        return;
    const std::unique_ptr<TPagePrint> print = SnapshotForPrint();
    if (!print)
        return;
    m_printDialogOpen = true;
    const auto closed = qScopeGuard([this] { m_printDialogOpen = false; });
    run(*print);
}

void TReportView::Find(const QString &text) {
    const bool wasFinding = !m_findText.isEmpty();
    m_findText = text;
    if (!text.isEmpty())
        RunFind(TFindMode::Typed);
    else if (wasFinding)
        RunFind(TFindMode::Clear);
}

void TReportView::ResumeFind(const QString &text) {
    m_findText = text;
    if (!text.isEmpty())
        RunFind(TFindMode::Resumed);
}

void TReportView::FindNext() {
    if (!m_findText.isEmpty())
        RunFind(TFindMode::Next);
}

void TReportView::FindPrevious() {
    if (!m_findText.isEmpty())
        RunFind(TFindMode::Previous);
}

void TReportView::EndFind() {
    m_findText.clear();
    RunFind(TFindMode::Close);
}

void TReportView::RunFind(TFindMode mode) {
    const quint64 serial = ++m_findSerial;
    m_findAsked = serial;
    page()->runJavaScript(FindScript(m_findText, mode), QWebEngineScript::ApplicationWorld,
                          [this, serial](const QVariant &result) { OnFindAnswer(serial, result); });
}

void TReportView::OnFindAnswer(quint64 serial, const QVariant &result) {
    // Only the answers from the newest request on count: the ones before are overtaken. A
    // recount after it asks for the same: the request's answer, which the page gives first,
    // counts as well, and shows without waiting for the recount.
    if (serial < m_findAsked || m_findText.isEmpty())
        return;
    const std::optional<TFindCount> count = ReadFindCount(result);
    if (!count) {
        // A count of nothing would read as "No matches".
        qWarning("view: the find in the page gave no answer");
        Q_EMIT FindFailed();
        return;
    }
    Q_EMIT FindCounted(count->current, count->total);
}

void TReportView::RecountFind(TFindMode mode) {
    const quint64 findSerial = ++m_findSerial;
    RunOnShown(TWork::RecountingFind, FindScript(m_findText, mode),
               [this, findSerial](const QVariant &result) {
                   OnFindAnswer(findSerial, result);
                   Settle();
               });
}

void TReportView::ApplyZoom(QWebEnginePage *page) const {
    page->setZoomFactor(m_zoomPercent / 100.0);
}

void TReportView::SetZoomPercent(int percent) {
    percent = std::clamp(percent, kZoomLevels.front(), kZoomLevels.back());
    if (percent == m_zoomPercent)
        return;
    m_zoomPercent = percent;
    ApplyZoom(page());
    if (m_work == TWork::Loading)
        ApplyZoom(m_loading);
    Q_EMIT ZoomChanged(m_zoomPercent);
}

void TReportView::ZoomIn() {
    SetZoomPercent(ZoomStep(m_zoomPercent, 1));
}

void TReportView::ZoomOut() {
    SetZoomPercent(ZoomStep(m_zoomPercent, -1));
}

void TReportView::ZoomReset() {
    SetZoomPercent(100);
}

void TReportView::contextMenuEvent(QContextMenuEvent *event) {
    const QWebEngineContextMenuRequest *request = lastContextMenuRequest();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PageMenu"));
    // Gone once closed, but not while an item's handler still runs: the handlers below
    // are queued, and a nested event loop does not delete.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const auto webAction = [this](QWebEnginePage::WebAction action) {
        return [this, action] { page()->triggerAction(action); };
    };
    if (request && request->isContentEditable()) {
        // In a field: the usual editing menu.
        const auto flags = request->editFlags();
        using Flag = QWebEngineContextMenuRequest;
        connect(AddItem(menu, QStringLiteral("Undo"), QKeySequence::Undo, flags & Flag::CanUndo),
                &QAction::triggered, this, webAction(QWebEnginePage::Undo));
        connect(AddItem(menu, QStringLiteral("Redo"), QKeySequence::Redo, flags & Flag::CanRedo),
                &QAction::triggered, this, webAction(QWebEnginePage::Redo));
        menu->addSeparator();
        connect(AddItem(menu, QStringLiteral("Cut"), QKeySequence::Cut, flags & Flag::CanCut),
                &QAction::triggered, this, webAction(QWebEnginePage::Cut));
        connect(AddItem(menu, QStringLiteral("Copy"), QKeySequence::Copy, flags & Flag::CanCopy),
                &QAction::triggered, this, webAction(QWebEnginePage::Copy));
        connect(AddItem(menu, QStringLiteral("Paste"), QKeySequence::Paste, flags & Flag::CanPaste),
                &QAction::triggered, this, webAction(QWebEnginePage::Paste));
        menu->addSeparator();
        connect(AddItem(menu, QStringLiteral("Select All"), QKeySequence::SelectAll,
                        flags & Flag::CanSelectAll),
                &QAction::triggered, this, webAction(QWebEnginePage::SelectAll));
    } else {
        const bool selected = hasSelection() || (request && !request->selectedText().isEmpty());
        connect(AddItem(menu, QStringLiteral("Copy"), QKeySequence::Copy, selected),
                &QAction::triggered, this, webAction(QWebEnginePage::Copy));
        connect(AddItem(menu, QStringLiteral("Select All"), QKeySequence::SelectAll),
                &QAction::triggered, this, webAction(QWebEnginePage::SelectAll));
        menu->addSeparator();
        connect(AddItem(menu, QStringLiteral("Find..."), QKeySequence::Find), &QAction::triggered,
                this, &TReportView::FindRequested, Qt::QueuedConnection);
        menu->addSeparator();
        connect(AddItem(menu, QStringLiteral("Zoom In"), QKeySequence(Qt::CTRL | Qt::Key_Plus)),
                &QAction::triggered, this, &TReportView::ZoomIn);
        connect(AddItem(menu, QStringLiteral("Zoom Out"), QKeySequence(Qt::CTRL | Qt::Key_Minus)),
                &QAction::triggered, this, &TReportView::ZoomOut);
        connect(AddItem(menu, QStringLiteral("Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0)),
                &QAction::triggered, this, &TReportView::ZoomReset);
        menu->addSeparator();
        connect(AddItem(menu, QStringLiteral("Print..."), QKeySequence::Print), &QAction::triggered,
                this, &TReportView::PrintRequested, Qt::QueuedConnection);
        connect(AddItem(menu, QStringLiteral("Save as PDF..."), QKeySequence::Save),
                &QAction::triggered, this, &TReportView::SavePdfRequested, Qt::QueuedConnection);
        if (isSignalConnected(QMetaMethod::fromSignal(&TReportView::EarlierPrintoutsRequested)))
            connect(AddItem(menu, QStringLiteral("Earlier Printouts..."), QKeySequence::Open),
                    &QAction::triggered, this, &TReportView::EarlierPrintoutsRequested,
                    Qt::QueuedConnection);
    }
    menu->popup(event->globalPos());
}

void TReportView::childEvent(QChildEvent *event) {
    // The browser draws and takes input in a child widget of its own, which may be made
    // anew with a page.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWebEngineView::childEvent(event);
}

bool TReportView::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
        case QEvent::Wheel: {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (!(wheel->modifiers() & Qt::ControlModifier))
                break;
            // One zoom step for each notch of the wheel; a touchpad's small steps add up.
            m_wheelDelta += wheel->angleDelta().y();
            for (; m_wheelDelta >= 120; m_wheelDelta -= 120)
                ZoomIn();
            for (; m_wheelDelta <= -120; m_wheelDelta += 120)
                ZoomOut();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // The mouse's back and forward buttons: there is nowhere to go.
            const auto button = static_cast<QMouseEvent *>(event)->button();
            if (button == Qt::BackButton || button == Qt::ForwardButton)
                return true;
            break;
        }
        default:
            break;
    }
    return QWebEngineView::eventFilter(watched, event);
}
