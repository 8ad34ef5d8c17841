// SPDX-License-Identifier: MIT
#pragma once
// The web view that shows the report page. Pages are handed over whole, as 8-bit text
// of any length, and served to the browser from memory through a URL scheme of ours.
#include <QByteArray>
#include <QList>
#include <QWebEngineView>

#include <functional>
#include <memory>

#include "PagePart.h"

enum class TFindMode;
class QAction;
class QChildEvent;
class QContextMenuEvent;
class QDateTime;
class QMenu;
class QWebEnginePage;
class QWebEngineProfile;
class TPageRequestGuard;
class TPageSchemeHandler;
class TPageActions;
class TPageUpdater;
class TPagePrint;
class TPrintDialogs;

class TReportView : public QWebEngineView {
    Q_OBJECT
public:
    // Must run before the QApplication is constructed.
    static void PrepareBeforeApplication();

    explicit TReportView(QWidget *parent = nullptr);
    ~TReportView() override;

    // Replaces the displayed document with page: what shows is what a fresh load of page
    // shows. When page is the shown one grown at the end of its body, only the tail of the
    // live document changes (the view keeps its place, or follows the end when the end
    // was in view); else page loads whole. Never waits; while an update or a load is in
    // flight only the newest page is kept and shown when it is done.
    //
    // A page that holds only the last part of a long report says where that part stands
    // (part): once the part let go of its oldest lines, the live document lets go of them
    // too, in place, when they are whole blocks' worth (kPartLines), and grows.
    void ShowPage(const QByteArray &page, const TPagePart &part = {});
    // A line above every page from now on, outside the page's text (not selected, copied,
    // found or printed), that says what of the printout the page does not hold; the print
    // preview says it too. Empty: none.
    void SetNotice(const QString &text);
    // As ShowPage, but always by a whole new load.
    void LoadPage(const QByteArray &page);
    // Opens the print preview of the page shown now; does nothing before the first page.
    void OpenPrintPreview();
    // Saves the page shown now as a PDF, with the print preview's default page setup and
    // its "Save as PDF..." (name, folder, message); does nothing before the first page.
    void SaveAsPdf();
    // A print of the page shown now (while the first page still loads: of that one), which
    // keeps that page whatever the view shows later. Null before the first ShowPage.
    std::unique_ptr<TPagePrint> SnapshotForPrint();
    // The page's commands with their keys, which the page menu and the preview use; a
    // window adds them for its keys.
    TPageActions *Actions() const { return m_actions; }
    // Items of the window's own, added to the page menu after its find item.
    void AddMenuActions(const QList<QAction *> &actions) { m_windowActions += actions; }
    // The time a PDF is named from when the page's fields name nothing; unset: the time of
    // saving.
    void SetPdfNameTime(const QDateTime &time);
    // How the preview tells the user that saving failed; unset: a warning box of its own.
    std::function<void(const QString &text)> ShowMessage;

    // The one local file that pages may show, and only as a picture; until it is set,
    // pages may show no local file at all.
    void SetLogoFile(const QString &path);

    // Finds text in the shown page, case-insensitively, and marks every match; the first
    // becomes current. Empty: no find. The page keeps being searched as it grows or is
    // replaced. Only FindNext and FindPrevious move the view. Answers come as FindCounted.
    void Find(const QString &text);
    // As Find, and the first match comes into view.
    void FindFirst(const QString &text);
    // The next (previous) match becomes current, wrapping at the ends, and comes into view.
    void FindNext();
    void FindPrevious();
    // The marks go; the current match stays selected.
    void EndFind();
    // As Find, but when text is the one the last find ended with, the match that was
    // current then is current again.
    void ResumeFind(const QString &text);

    // The zoom of the page, in percent: one of kZoomLevels, the same for every page shown
    // from now on. Prints are never zoomed.
    int ZoomPercent() const { return m_zoomPercent; }
    void SetZoomPercent(int percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();

    // True when the newest page handed to ShowPage is shown (or, after PageFailed, given up).
    bool IsIdle() const;
    // The page could not be shown (PageFailed), and none has shown since.
    bool HasFailed() const;
    // The bytes of the page on screen (empty before the first load has finished).
    QByteArray ShownPage() const;

Q_SIGNALS:
    // Emitted when a page is shown and no newer page is waiting.
    void PageShown();
    // The page's process died, and died again when the page was loaded once more: the view
    // shows nothing, and tries no page as large again. PageRecovered once a page shows.
    void PageFailed();
    void PageRecovered();
    // The current match (1-based, 0 for none) and the number of matches of the find.
    void FindCounted(int current, int total);
    // The find in the page failed: there is no count.
    void FindFailed();
    void ZoomChanged(int percent);
    // The page's actions (menu or keys) ask for what the window does.
    void FindRequested();
    void PrintRequested();
    void SavePdfRequested();
    // "Earlier Printouts..." in the page's menu, which has the item only while this is
    // connected.
    void EarlierPrintoutsRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RunFind(TFindMode mode);
    void ShowNotice();
    void SetNoticeScript(QWebEnginePage *page) const;
    void OnFindAnswer(quint64 serial, const QVariant &result);

    QWebEngineProfile *m_profile = nullptr;
    TPageSchemeHandler *m_handler = nullptr;
    TPageRequestGuard *m_guard = nullptr;
    TPageUpdater *m_updater = nullptr;
    TPageActions *m_actions = nullptr;
    QMenu *m_menu = nullptr;
    std::unique_ptr<TPrintDialogs> m_printDialogs;
    // The find; each request to the page has a serial, and m_findAsked is that of the
    // newest the user made (a text, a move, the end), whose answer and those after it count.
    QString m_findText;
    quint64 m_findSerial = 0;
    quint64 m_findAsked = 0;
    int m_zoomPercent = 100;
    QString m_notice;
    QList<QAction *> m_windowActions;
    int m_wheelDelta = 0;
};
