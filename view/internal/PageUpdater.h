// SPDX-License-Identifier: MIT
#pragma once
// The update engine of the report view: brings the newest page handed over onto the view's
// screen, by growing the shown document in place or by a whole load off screen (the first
// page in the view's own blank one), one thing at a time, and keeps the find's count up to
// date as the document changes.
#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

#include "PageGrowth.h"

enum class TFindMode;
class QVariant;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class TPageSchemeHandler;

class TPageUpdater : public QObject {
    Q_OBJECT
public:
    // Pages are made with profile, served by handler and shown in view, which owns them.
    TPageUpdater(QWebEngineView *view, QWebEngineProfile *profile, TPageSchemeHandler *handler);

    // What the find does once the shown document has changed: the script that counts again
    // (empty: there is no find) and what gets its answer.
    struct TRecount {
        QString script;
        std::function<void(const QVariant &result)> answered;
    };
    std::function<TRecount(TFindMode mode)> Recount;
    // Called with the browser page a whole load is about to start in, for scripts of its
    // own for the new document.
    std::function<void(QWebEnginePage *page)> BeforeLoad;

    // See TReportView::ShowPage and LoadPage.
    void ShowPage(const QByteArray &page, const TPagePart &part = {});
    void LoadPage(const QByteArray &page);
    // A new browser page of the view's kind, zoomed as the view is.
    QWebEnginePage *NewPage();
    // The zoom of every page shown from now on, the shown one and the loading one included.
    void SetZoomFactor(qreal factor);
    // Answers that come from now on are moot: the view is going.
    void Stop();

    bool IsIdle() const { return m_work == TWork::Idle && !m_pending; }
    // The page could not be shown (PageFailed), and no page has shown since.
    bool HasFailed() const { return m_failed; }
    // A first page is on screen.
    bool HasShown() const { return !m_shownUrl.isEmpty(); }
    bool IsLoading() const { return m_work == TWork::Loading || m_work == TWork::AskingEndInView; }
    // The bytes of the page on screen (empty before the first load has finished), and of
    // the one loading.
    QByteArray ShownBytes() const { return m_shownBytes; }
    QByteArray LoadingBytes() const { return m_loadingBytes; }

Q_SIGNALS:
    // Emitted when a page is shown and no newer page is waiting.
    void PageShown();
    // A newly loaded page has replaced the shown one: what the one that went answers is moot.
    void PageReplaced();
    // The page's process died twice in a row, the second time while the page was loaded
    // again: the view tries no page as large again, until a page loads or grows.
    void PageFailed();
    // A page shows again after PageFailed.
    void PageRecovered();

private:
    // What the view is doing with the browser: one thing at a time, and while it does it,
    // every page handed over waits.
    enum class TWork {
        Idle,
        // A page loads off screen (m_loading) and replaces the shown one when done; the
        // first one loads in the view's blank page.
        Loading,
        // The page has loaded; the shown one is asked whether its end is in view, for the
        // new one follows the end if so.
        AskingEndInView,
        // growth.js makes the shown document that of m_growingBytes.
        Growing,
        // A loaded page is scrolled to its end, because the end of the one before was in view.
        ScrollingToEnd,
        // The find counts its matches again in a document that changed.
        RecountingFind,
    };
    // A page handed over while the view was busy; only the newest is kept.
    struct TPendingPage {
        QByteArray bytes;
        // By a whole load (LoadPage), never grown in place.
        bool whole = false;
        TPagePart part;
    };

    void Show(const TPendingPage &page);
    void ShowNext();
    void Load(const QByteArray &bytes, const TPagePart &part);
    void OnLoadFinished(QWebEnginePage *loaded, bool ok);
    // The process of the page that loads (m_loading) ended.
    void OnLoadingDied(QWebEnginePage *loading);
    // The loaded page (m_loading) replaces the shown one, at its end when follow.
    void Replace(bool follow);
    // Runs script on the shown page as work; its answer goes to answered, with the view
    // idle again, unless the view has gone on to other work since.
    void RunOnShown(TWork work, const QString &script,
                    std::function<void(const QVariant &result)> answered);
    void Grow(const TPageGrowth &growth, const TPendingPage &next);
    void OnGrowthAnswer(const QVariant &result);
    void OnShownDied();
    // A page process died: once, the page loads again; twice in a row, the view gives up.
    // False when it gave up.
    bool OnDeath(qsizetype pageSize);
    // A page shows: the deaths before it no longer count.
    void Shown();
    // The shown document changed, by a load or a growth: the find counts again (as mode)
    // before the page counts as shown.
    void DocumentChanged(TFindMode mode);
    // Idle: the waiting page next, else the page is shown.
    void ShowPendingOrFinish();

    QWebEngineView *m_view = nullptr;
    QWebEngineProfile *m_profile = nullptr;
    TPageSchemeHandler *m_handler = nullptr;
    qreal m_zoomFactor = 1.0;
    TWork m_work = TWork::Idle;
    std::optional<TPendingPage> m_pending;
    // While Loading: pages load off screen and replace the shown one when done, for a page
    // that is on screen while it loads is laid out again and again as its text grows. The
    // first page has nothing to replace and loads in the view's own (m_loading is then the
    // view's page): loaded off screen, it would be laid out again at the view's size.
    QWebEnginePage *m_loading = nullptr;
    QByteArray m_loadingBytes;
    TPagePart m_loadingPart;
    TPageShape m_loadingShape;
    // The load of m_loading succeeded and its process still runs.
    bool m_loadingOk = false;
    // The process of m_loading has ended.
    bool m_loadingDied = false;
    QUrl m_loadingUrl;
    QByteArray m_shownBytes;
    TPagePart m_shownPart;
    QUrl m_shownUrl;
    // What the view knows of the shown document: its parse, and whether its page
    // process still runs.
    TPageShape m_shownShape;
    bool m_shownAlive = false;
    // The process of the shown page died, and it has not been loaded again since.
    bool m_shownDead = false;
    // Page processes that died since a page last showed; whether the view gave up, and the
    // size of the page it gave up on: a page as large or larger is not tried again.
    int m_deaths = 0;
    bool m_failed = false;
    qsizetype m_failedSize = 0;
    // The newest script on the shown page (Growing, ScrollingToEnd, RecountingFind):
    // answers of earlier ones are moot.
    quint64 m_scriptSerial = 0;
    // While Growing: the page whose document the script makes, and its shape.
    QByteArray m_growingBytes;
    TPagePart m_growingPart;
    TPageShape m_growingShape;
};
