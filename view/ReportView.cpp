#include "ReportView.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlScheme>

#include "PagePrint.h"
#include "PageRequestGuard.h"
#include "PageSchemeHandler.h"
#include "PrintPreview.h"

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
    // Scroll anchoring looks for the first node in view on every layout; at the end of a
    // long printout that walks every line above it. The view keeps its place itself, and
    // the page only ever grows at its end, so anchoring has nothing to keep. The sheet is
    // adopted, not part of the markup, and changes nothing that is drawn.
    QWebEngineScript noAnchoring;
    noAnchoring.setName(QStringLiteral("no-scroll-anchoring"));
    noAnchoring.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noAnchoring.setWorldId(QWebEngineScript::ApplicationWorld);
    noAnchoring.setSourceCode(
        QStringLiteral("(() => { const sheet = new CSSStyleSheet();"
                       " sheet.replaceSync('html, body { overflow-anchor: none; }');"
                       " document.adoptedStyleSheets = [sheet]; })()"));
    m_profile->scripts()->insert(noAnchoring);
    // An own blank page, so the view never creates one on the disk-backed default profile.
    setPage(new QWebEnginePage(m_profile, this));
}

TReportView::~TReportView() {
    // Answers that come while the pages go are moot.
    m_scriptRunning = false;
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
            RunOnShown(GrowthScript(growth), bytes, growth.nextShape);
            return;
        }
    }
    Load(bytes);
}

void TReportView::Load(const QByteArray &bytes) {
    m_loadingBytes = bytes;
    m_loadingUrl = m_handler->Serve(m_loadingBytes);
    auto *loading = new QWebEnginePage(m_profile, this);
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
    setPage(loaded);
    delete old;
    m_handler->Withdraw(m_shownUrl);
    m_shownUrl = std::exchange(m_loadingUrl, {});
    m_shownBytes = std::exchange(m_loadingBytes, {});
    m_shownAlive = ok;
    m_shownShape = ok ? ScanPage(m_shownBytes) : TPageShape{};
    connect(loaded, &QWebEnginePage::renderProcessTerminated, this, &TReportView::OnShownDied);
    if (ok && follow)
        RunOnShown(ScrollToEndScript(), {}, {});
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
    const int answer = result.toInt();
    if (answer == 1 || answer == 2) {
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
