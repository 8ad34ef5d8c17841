// SPDX-License-Identifier: MIT
#include "ReportView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <limits>

#include "EditMenu.h"
#include "EngineEnvironment.h"
#include "PageActions.h"
#include "PageCall.h"
#include "PageFind.h"
#include "PagePrint.h"
#include "PageRequestGuard.h"
#include "PageSchemeHandler.h"
#include "PageScripts.h"
#include "PageUpdater.h"
#include "PrintPreview.h"
#include "ZoomSteps.h"

void TReportView::PrepareBeforeApplication() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    SetEngineEnvironment();
    TPageSchemeHandler::RegisterScheme();
    TPageRequestGuard::PrepareBeforeApplication();
}

TReportView::TReportView(QWidget *parent)
    : QWebEngineView(parent), m_printDialogs(std::make_unique<TPrintDialogs>()) {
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
    // A page loads with the notice there from its document's creation: drawn once it has
    // loaded, the line above would style the whole page again (a part of an earlier
    // printout: some 50 MB more, until the page's collection).
    m_updater->BeforeLoad = [this](QWebEnginePage *loading) { SetNoticeScript(loading); };
    connect(m_updater, &TPageUpdater::PageShown, this, &TReportView::PageShown);
    connect(m_updater, &TPageUpdater::PageFailed, this, &TReportView::PageFailed);
    connect(m_updater, &TPageUpdater::PageRecovered, this, &TReportView::PageRecovered);
    // A new document comes with the notice, and what the page that went answers is moot.
    connect(m_updater, &TPageUpdater::PageReplaced, this, [this] {
        m_findAsked = m_findSerial + 1;
        if (!m_notice.isEmpty())
            ShowNotice();
    });
    // An own blank page, so the view never creates one on the disk-backed default profile.
    setPage(m_updater->NewPage());
    // The page starts now, while the view has no window: it adds its render widget, which
    // draws with another kind of surface than a plain widget. Started only after the
    // window is shown, it would make Qt destroy that window and make it again under a new
    // id, and whatever took the first one (a task bar, a close request) would hold a dead
    // window.
    page()->triggerAction(QWebEnginePage::Stop);
    m_actions = new TPageActions(this);
    // The same from a key as from the page menu.
    const auto request = [this](QAction *action, void (TReportView::*signal)()) {
        connect(action, &QAction::triggered, this, signal);
    };
    request(m_actions->find, &TReportView::FindRequested);
    request(m_actions->print, &TReportView::PrintRequested);
    request(m_actions->savePdf, &TReportView::SavePdfRequested);
    request(m_actions->earlier, &TReportView::EarlierPrintoutsRequested);
    connect(m_actions->zoomIn, &QAction::triggered, this, &TReportView::ZoomIn);
    connect(m_actions->zoomOut, &QAction::triggered, this, &TReportView::ZoomOut);
    connect(m_actions->zoomReset, &QAction::triggered, this, &TReportView::ZoomReset);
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

void TReportView::ShowPage(const QByteArray &page, const TPagePart &part) {
    m_updater->ShowPage(page, part);
}

void TReportView::SetNotice(const QString &text) {
    if (text == m_notice)
        return;
    m_notice = text;
    if (m_updater->HasShown())
        ShowNotice();
}

void TReportView::ShowNotice() {
    // Apart from the updates: it changes no text of the page, only what stands above it.
    page()->runJavaScript(PageCall(PageFunction::kNotice, {{QStringLiteral("text"), m_notice}}),
                          QWebEngineScript::ApplicationWorld,
                          [](const QVariant &answer) { AnswerMap(PageFunction::kNotice, answer); });
}

void TReportView::SetNoticeScript(QWebEnginePage *page) const {
    static const QString name = QStringLiteral("notice text");
    QWebEngineScriptCollection &scripts = page->scripts();
    for (const QWebEngineScript &old : scripts.find(name))
        scripts.remove(old);
    if (m_notice.isEmpty())
        return;
    // notice.js draws it when it comes after this, this draws it when it comes after
    // notice.js.
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(
        QStringLiteral("window.scrivetNoticeText = %1[0];\n"
                       "if (window.scrivetNotice) scrivetNotice({text: scrivetNoticeText});\n")
            .arg(QString::fromUtf8(
                QJsonDocument(QJsonArray{m_notice}).toJson(QJsonDocument::Compact))));
    scripts.insert(script);
}

void TReportView::LoadPage(const QByteArray &page) {
    m_updater->LoadPage(page);
}

bool TReportView::IsIdle() const {
    return m_updater->IsIdle();
}

bool TReportView::HasFailed() const {
    return m_updater->HasFailed();
}

QByteArray TReportView::ShownPage() const {
    return m_updater->ShownBytes();
}

std::unique_ptr<TPagePrint> TReportView::SnapshotForPrint() {
    const bool shown = m_updater->HasShown();
    if (!shown && !m_updater->IsLoading())
        return nullptr;
    return std::make_unique<TPagePrint>(m_profile, m_handler, PrintScripts(),
                                        shown ? m_updater->ShownBytes() : m_updater->LoadingBytes(),
                                        shown ? page() : nullptr);
}

void TReportView::OpenPrintPreview() {
    m_printDialogs->Preview([this] { return SnapshotForPrint(); }, window(), ShowMessage,
                            {m_actions->print, m_actions->savePdf, m_notice});
}

void TReportView::SaveAsPdf() {
    m_printDialogs->SavePdf([this] { return SnapshotForPrint(); }, window(), ShowMessage);
}

void TReportView::SetPdfNameTime(const QDateTime &time) {
    m_printDialogs->SetNameTime(time);
}

void TReportView::Find(const QString &text) {
    const bool wasFinding = !m_findText.isEmpty();
    m_findText = text;
    if (!text.isEmpty())
        RunFind(TFindMode::Typed);
    else if (wasFinding)
        RunFind(TFindMode::Clear);
}

void TReportView::FindFirst(const QString &text) {
    m_findText = text;
    if (!text.isEmpty())
        RunFind(TFindMode::First);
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
    // One menu for the view's life, its items made anew each time: a menu deleted once
    // closed could go while the handler of its item still runs a dialog.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("PageMenu"));
    }
    QMenu *menu = m_menu;
    // Every item is an action of the page or of the view: clear only takes them out.
    menu->clear();
    if (request && request->isContentEditable()) {
        AddFieldItems(menu, this, *request);
    } else {
        AddPageItems(menu, this, request);
        menu->addSeparator();
        menu->addAction(m_actions->find);
        menu->addSeparator();
        if (!m_windowActions.isEmpty()) {
            menu->addActions(m_windowActions);
            menu->addSeparator();
        }
        menu->addActions({m_actions->zoomIn, m_actions->zoomOut, m_actions->zoomReset});
        menu->addSeparator();
        menu->addActions({m_actions->print, m_actions->savePdf});
        if (isSignalConnected(QMetaMethod::fromSignal(&TReportView::EarlierPrintoutsRequested)))
            menu->addAction(m_actions->earlier);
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
