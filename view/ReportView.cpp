#include "ReportView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <limits>

#include "PageFind.h"
#include "PagePrint.h"
#include "PageRequestGuard.h"
#include "PageSchemeHandler.h"
#include "PageScripts.h"
#include "PageUpdater.h"
#include "ZoomSteps.h"

namespace {

QAction *AddItem(QMenu *menu, const QString &text, const QKeySequence &keys, bool enabled = true) {
    QAction *item = menu->addAction(text);
    item->setShortcut(keys);
    item->setEnabled(enabled);
    return item;
}

}  // namespace

void TReportView::PrepareBeforeApplication() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TPageSchemeHandler::RegisterScheme();
    TPageRequestGuard::PrepareBeforeApplication();
}

TReportView::TReportView(QWidget *parent) : QWebEngineView(parent) {
    // Off the record: the view keeps no cache, cookies or settings anywhere.
    m_profile = new QWebEngineProfile(this);
    m_handler = new TPageSchemeHandler(m_profile);
    m_profile->installUrlSchemeHandler(TPageSchemeHandler::kScheme, m_handler);
    m_guard = new TPageRequestGuard(m_profile);
    InstallPageScripts(m_profile);
    m_updater = new TPageUpdater(this, m_profile, m_handler);
    m_updater->Recount = [this](TFindMode mode) -> TPageUpdater::TRecount {
        if (m_findText.isEmpty())
            return {};
        const quint64 serial = ++m_findSerial;
        return {FindScript(m_findText, mode),
                [this, serial](const QVariant &result) { OnFindAnswer(serial, result); }};
    };
    connect(m_updater, &TPageUpdater::PageShown, this, &TReportView::PageShown);
    // What the page that went answers now is moot.
    connect(m_updater, &TPageUpdater::PageReplaced, this,
            [this] { m_findAsked = m_findSerial + 1; });
    // An own blank page, so the view never creates one on the disk-backed default profile.
    setPage(m_updater->NewPage());
}

TReportView::~TReportView() {
    // Answers that come while the pages go are moot.
    m_updater->Stop();
    m_findAsked = std::numeric_limits<quint64>::max();
    // The pages must go before the profile they were made with.
    delete page();
}

void TReportView::SetLogoFile(const QString &path) {
    m_guard->SetLogoFile(path);
}

void TReportView::ShowPage(const QByteArray &page) {
    m_updater->ShowPage(page);
}

void TReportView::LoadPage(const QByteArray &page) {
    m_updater->LoadPage(page);
}

bool TReportView::IsIdle() const {
    return m_updater->IsIdle();
}

QByteArray TReportView::ShownPage() const {
    return m_updater->ShownBytes();
}

std::unique_ptr<TPagePrint> TReportView::SnapshotForPrint() {
    const bool shown = m_updater->HasShown();
    if (!shown && !m_updater->IsLoading())
        return nullptr;
    return std::make_unique<TPagePrint>(m_profile, m_handler,
                                        shown ? m_updater->ShownBytes() : m_updater->LoadingBytes(),
                                        shown ? page() : nullptr);
}

void TReportView::OpenPrintPreview() {
    m_printDialogs.Preview([this] { return SnapshotForPrint(); }, window(), ShowMessage);
}

void TReportView::SaveAsPdf() {
    m_printDialogs.SavePdf([this] { return SnapshotForPrint(); }, window(), ShowMessage);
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

void TReportView::SetZoomPercent(int percent) {
    percent = std::clamp(percent, kZoomLevels.front(), kZoomLevels.back());
    if (percent == m_zoomPercent)
        return;
    m_zoomPercent = percent;
    m_updater->SetZoomFactor(m_zoomPercent / 100.0);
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
