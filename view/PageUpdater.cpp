// SPDX-License-Identifier: MIT
#include "PageUpdater.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "PageCall.h"
#include "PageFind.h"
#include "PageSchemeHandler.h"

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

}  // namespace

TPageUpdater::TPageUpdater(QWebEngineView *view, QWebEngineProfile *profile,
                           TPageSchemeHandler *handler)
    : QObject(view), m_view(view), m_profile(profile), m_handler(handler) {}

QWebEnginePage *TPageUpdater::NewPage() {
    auto *page = new TReportPage(m_profile, m_view);
    page->setZoomFactor(m_zoomFactor);
    return page;
}

void TPageUpdater::SetZoomFactor(qreal factor) {
    m_zoomFactor = factor;
    m_view->page()->setZoomFactor(factor);
    if (IsLoading())
        m_loading->setZoomFactor(factor);
}

void TPageUpdater::Stop() {
    m_work = TWork::Idle;
    m_pending.reset();
    // The pages must go before the profile they were made with; the view's own goes with it.
    QWebEnginePage *loading = std::exchange(m_loading, nullptr);
    if (loading != m_view->page())
        delete loading;
}

void TPageUpdater::ShowPage(const QByteArray &page, const TPagePart &part) {
    Show({page, false, part});
}

void TPageUpdater::LoadPage(const QByteArray &page) {
    Show({page, true, {}});
}

void TPageUpdater::Show(const TPendingPage &page) {
    m_pending = page;
    if (m_work == TWork::Idle)
        ShowNext();
}

void TPageUpdater::ShowNext() {
    const TPendingPage next = *std::exchange(m_pending, std::nullopt);
    // After two deaths in a row a page as large would die again, some seconds later each
    // time; one that is smaller (after Clear) may show.
    if (m_failed && next.bytes.size() >= m_failedSize) {
        m_work = TWork::Idle;
        return;
    }
    if (!next.whole && m_shownAlive) {
        const TPageGrowth growth =
            PlanNextPage(m_shownBytes, m_shownShape, m_shownPart, next.bytes, next.part);
        if (growth.possible) {
            Grow(growth, next);
            return;
        }
    }
    Load(next.bytes, next.part);
}

void TPageUpdater::Load(const QByteArray &bytes, const TPagePart &part) {
    m_work = TWork::Loading;
    m_loadingBytes = bytes;
    m_loadingPart = part;
    m_loadingShape = ScanPage(m_loadingBytes);
    m_loadingUrl = m_handler->Serve(WithLinesInBlocks(m_loadingBytes, m_loadingShape));
    // Before the first page the view shows a blank one of its own, and the page loads in it:
    // off screen, then set in the view, it would be laid out again at the view's size, and the
    // first layout of a long page left behind is as large again as the page.
    QWebEnginePage *loading = HasShown() ? NewPage() : m_view->page();
    m_loading = loading;
    if (BeforeLoad)
        BeforeLoad(loading);
    connect(loading, &QWebEnginePage::loadFinished, this,
            [this, loading](bool ok) { OnLoadFinished(loading, ok); });
    // A page's process ending is told while the page is still in the middle of it: the
    // page goes only once that is over. A dead page never goes on screen (the view can't
    // take it), not even when its load's end is told after that.
    m_loadingDied = false;
    connect(loading, &QWebEnginePage::renderProcessTerminated, this, [this, loading] {
        m_loadingDied = true;
        QMetaObject::invokeMethod(
            loading, [this, loading] { OnLoadingDied(loading); }, Qt::QueuedConnection);
    });
    loading->load(m_loadingUrl);
}

void TPageUpdater::OnLoadFinished(QWebEnginePage *loaded, bool ok) {
    if (loaded != m_loading || m_loadingDied)
        return;
    if (m_work == TWork::AskingEndInView) {
        // Its process went while the shown page was asked.
        if (!ok)
            m_loadingOk = false;
        return;
    }
    if (m_work != TWork::Loading)
        return;
    m_loadingOk = ok;
    // A new document starts at the top, unless the end of the page was followed.
    if (!HasShown() || !m_shownAlive) {
        Replace(false);
        return;
    }
    RunOnShown(TWork::AskingEndInView, PageCall(PageFunction::kEndInView),
               [this](const QVariant &result) { Replace(ReadEndInView(result)); });
}

void TPageUpdater::OnLoadingDied(QWebEnginePage *loading) {
    if (!loading || loading != m_loading)
        return;
    // The shown page stays, as after any load that failed, and the next page is planned
    // against it; with no next page, this one loads once more.
    m_loading = nullptr;
    if (loading == m_view->page())
        m_view->setPage(NewPage());
    loading->deleteLater();
    m_handler->Withdraw(std::exchange(m_loadingUrl, {}));
    const QByteArray bytes = std::exchange(m_loadingBytes, {});
    m_loadingShape = {};
    if (OnDeath(bytes.size()) && !m_pending)
        m_pending = TPendingPage{bytes, true, m_loadingPart};
    ShowPendingOrFinish();
}

void TPageUpdater::Replace(bool follow) {
    if (m_loadingDied) {
        OnLoadingDied(m_loading);
        return;
    }
    m_work = TWork::Idle;
    QWebEnginePage *loaded = std::exchange(m_loading, nullptr);
    const bool ok = m_loadingOk;
    disconnect(loaded, nullptr, this, nullptr);
    QWebEnginePage *old = m_view->page();
    // Zoom belongs to each page: the new one gets the view's.
    loaded->setZoomFactor(m_zoomFactor);
    if (loaded != old) {
        m_view->setPage(loaded);
        delete old;
    }
    Q_EMIT PageReplaced();
    m_handler->Withdraw(m_shownUrl);
    m_shownUrl = std::exchange(m_loadingUrl, {});
    m_shownBytes = std::exchange(m_loadingBytes, {});
    m_shownPart = m_loadingPart;
    m_shownAlive = ok;
    const TPageShape shape = std::exchange(m_loadingShape, {});
    m_shownShape = ok ? shape : TPageShape{};
    m_shownDead = false;
    if (ok)
        Shown();
    connect(
        loaded, &QWebEnginePage::renderProcessTerminated, loaded,
        [this, loaded] {
            if (m_view->page() == loaded)
                OnShownDied();
        },
        Qt::QueuedConnection);
    if (ok && follow)
        RunOnShown(TWork::ScrollingToEnd, ScrollToEndCall(), [this](const QVariant &answer) {
            CallFailed(PageFunction::kScrollToEnd, answer);
            DocumentChanged(TFindMode::Loaded);
        });
    else
        DocumentChanged(TFindMode::Loaded);
}

void TPageUpdater::RunOnShown(TWork work, const QString &script,
                              std::function<void(const QVariant &result)> answered) {
    m_work = work;
    const quint64 serial = ++m_scriptSerial;
    // A world of its own: nothing of the page's own scripts (it has none) can interfere.
    m_view->page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld,
        [this, work, serial, answered = std::move(answered)](const QVariant &result) {
            if (m_work != work || serial != m_scriptSerial)
                return;
            m_work = TWork::Idle;
            answered(result);
        });
}

void TPageUpdater::Grow(const TPageGrowth &growth, const TPendingPage &next) {
    m_growingBytes = next.bytes;
    m_growingPart = next.part;
    m_growingShape = growth.nextShape;
    RunOnShown(TWork::Growing, GrowthCall(growth),
               [this](const QVariant &result) { OnGrowthAnswer(result); });
}

void TPageUpdater::OnGrowthAnswer(const QVariant &result) {
    const QByteArray growing = std::exchange(m_growingBytes, {});
    if (ReadGrowthAnswer(result)) {
        m_shownBytes = growing;
        m_shownPart = m_growingPart;
        m_shownShape = m_growingShape;
        m_handler->Replace(m_shownUrl, m_shownBytes);
        Shown();
        DocumentChanged(TFindMode::Grown);
        return;
    }
    // The document was not what the view took it for, or its process died: the page
    // loads whole, unless a newer one is waiting, which then does.
    m_shownShape = {};
    if (m_pending)
        ShowNext();
    else
        Load(growing, m_growingPart);
}

void TPageUpdater::OnShownDied() {
    m_shownAlive = false;
    m_shownShape = {};
    // Once the work under way is done, the page loads again (ShowPendingOrFinish): a window
    // never stays blank for want of a next page.
    m_shownDead = OnDeath(m_shownBytes.size());
    // The script running on the page will not answer: on as if it had answered nothing,
    // but a recount's count of the dead page is not told.
    const TWork work = m_work;
    if (work == TWork::Loading)
        return;
    if (work == TWork::Idle) {
        ShowPendingOrFinish();
        return;
    }
    m_work = TWork::Idle;
    if (work == TWork::Growing)
        OnGrowthAnswer({});
    else if (work == TWork::AskingEndInView)
        Replace(false);
    else if (work == TWork::ScrollingToEnd)
        DocumentChanged(TFindMode::Loaded);
    else
        ShowPendingOrFinish();
}

bool TPageUpdater::OnDeath(qsizetype pageSize) {
    if (m_failed || ++m_deaths < 2)
        return !m_failed;
    qWarning("view: the page process died twice in a row; the page is not shown");
    m_failed = true;
    m_failedSize = pageSize;
    Q_EMIT PageFailed();
    return false;
}

void TPageUpdater::Shown() {
    m_deaths = 0;
    if (std::exchange(m_failed, false))
        Q_EMIT PageRecovered();
}

void TPageUpdater::DocumentChanged(TFindMode mode) {
    const TRecount recount = m_shownAlive && Recount ? Recount(mode) : TRecount{};
    if (recount.script.isEmpty()) {
        ShowPendingOrFinish();
        return;
    }
    RunOnShown(TWork::RecountingFind, recount.script,
               [this, answered = recount.answered](const QVariant &result) {
                   answered(result);
                   ShowPendingOrFinish();
               });
}

void TPageUpdater::ShowPendingOrFinish() {
    m_work = TWork::Idle;
    if (m_pending)
        ShowNext();
    else if (m_shownDead && !m_failed)
        Load(m_shownBytes, m_shownPart);
    else
        Q_EMIT PageShown();
}
