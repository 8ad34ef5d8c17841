#include "ReportView.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QWebEnginePage>
#include <QWebEngineProfile>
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
    // An own blank page, so the view never creates one on the disk-backed default profile.
    setPage(new QWebEnginePage(m_profile, this));
}

TReportView::~TReportView() {
    // The pages must go before the profile they were made with.
    delete m_loading;
    delete page();
}

void TReportView::SetLogoFile(const QString &path) {
    m_guard->SetLogoFile(path);
}

void TReportView::ShowPage(const QByteArray &page) {
    m_pending = page;
    m_hasPending = true;
    if (!m_loading)
        LoadPending();
}

void TReportView::LoadPending() {
    m_loadingBytes = std::exchange(m_pending, {});
    m_hasPending = false;
    m_loadingUrl = m_handler->Serve(m_loadingBytes);
    auto *loading = new QWebEnginePage(m_profile, this);
    m_loading = loading;
    const auto finished = [this, loading] { OnLoadFinished(loading); };
    connect(loading, &QWebEnginePage::loadFinished, this, finished);
    connect(loading, &QWebEnginePage::renderProcessTerminated, this, finished);
    loading->load(m_loadingUrl);
}

void TReportView::OnLoadFinished(QWebEnginePage *loaded) {
    if (loaded != m_loading)
        return;
    m_loading = nullptr;
    disconnect(loaded, nullptr, this, nullptr);
    QWebEnginePage *old = page();
    setPage(loaded);
    delete old;
    m_handler->Withdraw(m_shownUrl);
    m_shownUrl = std::exchange(m_loadingUrl, {});
    m_shownBytes = std::exchange(m_loadingBytes, {});
    if (m_hasPending)
        LoadPending();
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
