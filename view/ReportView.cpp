#include "ReportView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScopeGuard>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlScheme>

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
    m_scriptRunning = false;
    m_findSerial = 0;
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
    m_pending = page;
    m_hasPending = true;
    m_pendingWhole = whole;
    if (!m_loading && !m_scriptRunning)
        ShowNext();
}

void TReportView::ShowNext() {
    const QByteArray bytes = std::exchange(m_pending, {});
    const bool whole = std::exchange(m_pendingWhole, false);
    m_hasPending = false;
    if (!whole && m_shownAlive) {
        const TPageGrowth growth = PlanGrowth(m_shownBytes, m_shownShape, bytes);
        if (growth.possible) {
            RunOnShown(GrowthCall(growth), bytes, growth.nextShape);
            return;
        }
    }
    Load(bytes);
}

void TReportView::Load(const QByteArray &bytes) {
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
    if (loaded != m_loading)
        return;
    m_loading = nullptr;
    disconnect(loaded, nullptr, this, nullptr);
    // A new document starts at the top, unless the end of the page was followed.
    const bool follow = !m_shownUrl.isEmpty() && EndInView();
    QWebEnginePage *old = page();
    // Zoom belongs to each page: the new one gets the view's.
    ApplyZoom(loaded);
    setPage(loaded);
    delete old;
    m_handler->Withdraw(m_shownUrl);
    m_shownUrl = std::exchange(m_loadingUrl, {});
    m_shownBytes = std::exchange(m_loadingBytes, {});
    m_shownAlive = ok;
    m_shownShape = ok ? ScanPage(m_shownBytes) : TPageShape{};
    m_findDue = TFindMode::Loaded;
    connect(loaded, &QWebEnginePage::renderProcessTerminated, this, &TReportView::OnShownDied);
    if (ok && follow)
        RunOnShown(ScrollToEndCall(), {}, {});
    else
        Done();
}

void TReportView::RunOnShown(const QString &script, const QByteArray &growing,
                             const TPageShape &shape) {
    m_scriptRunning = true;
    const quint64 serial = ++m_scriptSerial;
    m_growingBytes = growing;
    m_growingShape = shape;
    // A world of its own: nothing of the page's own scripts (it has none) can interfere.
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [this, serial](const QVariant &result) { OnScriptDone(serial, result); });
}

void TReportView::OnScriptDone(quint64 serial, const QVariant &result) {
    if (!m_scriptRunning || serial != m_scriptSerial)
        return;
    m_scriptRunning = false;
    const QByteArray growing = std::exchange(m_growingBytes, {});
    if (growing.isEmpty()) {
        Done();
        return;
    }
    if (ReadGrowthAnswer(result).grown) {
        if (!m_findDue)
            m_findDue = TFindMode::Grown;
        m_shownBytes = growing;
        m_shownShape = m_growingShape;
        m_handler->Replace(m_shownUrl, m_shownBytes);
        Done();
        return;
    }
    // The document was not what the view took it for, or its process died: the page
    // loads whole, unless a newer one is waiting, which then does.
    m_shownShape = {};
    if (m_hasPending)
        ShowNext();
    else
        Load(growing);
}

void TReportView::OnShownDied() {
    m_shownAlive = false;
    m_shownShape = {};
    if (m_scriptRunning)
        OnScriptDone(m_scriptSerial, {});
}

void TReportView::Done() {
    if (m_findDue && m_shownAlive && !m_findText.isEmpty()) {
        RecountFind(*std::exchange(m_findDue, std::nullopt));
        return;
    }
    m_findDue.reset();
    if (m_hasPending)
        ShowNext();
    else
        Q_EMIT PageShown();
}

std::unique_ptr<TPagePrint> TReportView::SnapshotForPrint() {
    const bool shown = !m_shownUrl.isEmpty();
    if (!shown && !m_loading)
        return nullptr;
    return std::make_unique<TPagePrint>(m_profile, m_handler, shown ? m_shownBytes : m_loadingBytes,
                                        shown ? page() : nullptr);
}

void TReportView::OpenPrintPreview() {
    if (m_inPreview)
        return;
    const std::unique_ptr<TPagePrint> print = SnapshotForPrint();
    if (!print)
        return;
    m_inPreview = true;
    const auto closed = qScopeGuard([this] { m_inPreview = false; });
    RunPrintPreview(*print, window(), ShowMessage);
}

void TReportView::SaveAsPdf() {
    if (m_inPreview)
        return;
    const std::unique_ptr<TPagePrint> print = SnapshotForPrint();
    if (!print)
        return;
    m_inPreview = true;
    const auto closed = qScopeGuard([this] { m_inPreview = false; });
    // The page setup a new print preview starts with.
    const QPrinter printer(QPrinter::HighResolution);
    AskAndSavePdf(*print, printer.pageLayout(), window(), ShowMessage);
}

void TReportView::Find(const QString &text) {
    const bool wasFinding = !m_findText.isEmpty();
    m_findText = text;
    if (!text.isEmpty())
        RunFind(TFindMode::Typed);
    else if (wasFinding)
        RunFind(TFindMode::Clear);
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
    page()->runJavaScript(FindScript(m_findText, mode), QWebEngineScript::ApplicationWorld,
                          [this, serial](const QVariant &result) { OnFindAnswer(serial, result); });
}

void TReportView::OnFindAnswer(quint64 serial, const QVariant &result) {
    // Only the answer to the newest request counts; the others are overtaken.
    if (serial != m_findSerial || m_findText.isEmpty())
        return;
    const TFindCount count = ReadFindCount(result);
    Q_EMIT FindCounted(count.current, count.total);
}

void TReportView::RecountFind(TFindMode mode) {
    m_scriptRunning = true;
    const quint64 serial = ++m_scriptSerial;
    const quint64 findSerial = ++m_findSerial;
    page()->runJavaScript(FindScript(m_findText, mode), QWebEngineScript::ApplicationWorld,
                          [this, serial, findSerial](const QVariant &result) {
                              if (!m_scriptRunning || serial != m_scriptSerial)
                                  return;
                              m_scriptRunning = false;
                              OnFindAnswer(findSerial, result);
                              Done();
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
    if (m_loading)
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
