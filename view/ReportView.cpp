#include "ReportView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {
constexpr char kScheme[] = "scrivet-page";
}

class TPageSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void SetPage(QByteArray page) { m_page = std::move(page); }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        auto *buffer = new QBuffer(job);
        buffer->setData(m_page);
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html"), buffer);
    }

private:
    QByteArray m_page;
};

void TReportView::PrepareBeforeApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // The logo page refers to its picture with a file:// URL.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

TReportView::TReportView(QWidget *parent) : QWebEngineView(parent)
{
    // Off the record: the view keeps no cache, cookies or settings anywhere.
    m_profile = new QWebEngineProfile(this);
    m_handler = new TPageSchemeHandler(m_profile);
    m_profile->installUrlSchemeHandler(kScheme, m_handler);
    setPage(new QWebEnginePage(m_profile, this));
    connect(this, &QWebEngineView::loadFinished, this, &TReportView::OnLoadFinished);
    connect(page(), &QWebEnginePage::renderProcessTerminated, this, &TReportView::OnLoadFinished);
}

TReportView::~TReportView()
{
    // The page must go before the profile it was made with.
    delete page();
}

void TReportView::ShowPage(const QByteArray &page)
{
    m_pending = page;
    m_hasPending = true;
    if (!m_loading)
        LoadPending();
}

void TReportView::LoadPending()
{
    m_handler->SetPage(std::exchange(m_pending, {}));
    m_hasPending = false;
    m_loading = true;
    m_hasDocument = true;
    load(QUrl(QStringLiteral("%1:/%2").arg(QLatin1String(kScheme)).arg(++m_serial)));
}

void TReportView::OnLoadFinished()
{
    m_loading = false;
    if (m_hasPending)
        LoadPending();
    else
        Q_EMIT PageShown();
}

void TReportView::OpenPrintPreview()
{
    if (!m_hasDocument)
        return;
}
