#pragma once
// The web view that shows the report page. Pages are handed over whole, as 8-bit text
// of any length, and served to the browser from memory through a URL scheme of ours.
#include <QByteArray>
#include <QUrl>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

#include "PageGrowth.h"

enum class TFindMode;
class TPagePrint;
class QChildEvent;
class QContextMenuEvent;
class QWebEnginePage;
class QWebEngineProfile;
class TPageRequestGuard;
class TPageSchemeHandler;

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
    void ShowPage(const QByteArray &page);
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
    // How the preview tells the user that saving failed; unset: a warning box of its own.
    std::function<void(const QString &text)> ShowMessage;

    // The one local file that pages may show, and only as a picture: logo.bmp in the
    // program folder unless set otherwise.
    void SetLogoFile(const QString &path);

    // Finds text in the shown page, case-insensitively, and marks every match; the first
    // becomes current. Empty: no find. The page keeps being searched as it grows or is
    // replaced. Only FindNext and FindPrevious move the view. Answers come as FindCounted.
    void Find(const QString &text);
    // The next (previous) match becomes current, wrapping at the ends, and comes into view.
    void FindNext();
    void FindPrevious();
    // The marks go; the current match stays selected.
    void EndFind();

    // The zoom of the page, in percent: one of kZoomLevels, the same for every page shown
    // from now on. Prints are never zoomed.
    int ZoomPercent() const { return m_zoomPercent; }
    void SetZoomPercent(int percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();

    // True when the newest page handed to ShowPage is shown.
    bool IsIdle() const { return !m_loading && !m_scriptRunning && !m_hasPending; }
    // The bytes of the page on screen (empty before the first load has finished).
    QByteArray ShownPage() const { return m_shownBytes; }

Q_SIGNALS:
    // Emitted when a page is shown and no newer page is waiting.
    void PageShown();
    // The current match (1-based, 0 for none) and the number of matches of the find.
    void FindCounted(int current, int total);
    void ZoomChanged(int percent);
    // The page's menu asks for what the window's own keys do.
    void FindRequested();
    void PrintRequested();
    void SavePdfRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show(const QByteArray &page, bool whole);
    void ShowNext();
    void Load(const QByteArray &bytes);
    void OnLoadFinished(QWebEnginePage *loaded, bool ok);
    // Runs script on the shown page; its answer goes to OnScriptDone. growing: the page
    // whose document the script makes, empty for a scroll.
    void RunOnShown(const QString &script, const QByteArray &growing, const TPageShape &shape);
    void OnScriptDone(quint64 serial, const QVariant &result);
    void OnShownDied();
    void Done();
    bool EndInView() const;
    QWebEnginePage *NewPage();
    void RunFind(TFindMode mode);
    void OnFindAnswer(quint64 serial, const QVariant &result);
    // Counts the matches again in a page that changed, before the page counts as shown.
    void RecountFind(TFindMode mode);
    void ApplyZoom(QWebEnginePage *page) const;

    QWebEngineProfile *m_profile = nullptr;
    TPageSchemeHandler *m_handler = nullptr;
    TPageRequestGuard *m_guard = nullptr;
    // Pages load off screen and replace the shown one when done: a page that is on
    // screen while it loads is laid out again and again as its text grows.
    QWebEnginePage *m_loading = nullptr;
    QByteArray m_loadingBytes;
    QUrl m_loadingUrl;
    QByteArray m_shownBytes;
    QUrl m_shownUrl;
    QByteArray m_pending;
    bool m_hasPending = false;
    bool m_pendingWhole = false;
    // What the view knows of the shown document: its parse, and whether its page
    // process still runs.
    TPageShape m_shownShape;
    bool m_shownAlive = false;
    // A script on the shown page: a growth in place (to m_growingBytes), or the scroll to
    // the end after a load. Answers of earlier scripts are told apart by the serial.
    bool m_scriptRunning = false;
    quint64 m_scriptSerial = 0;
    QByteArray m_growingBytes;
    TPageShape m_growingShape;
    bool m_inPreview = false;
    // The find, and what the shown document needs of it since it last changed.
    QString m_findText;
    quint64 m_findSerial = 0;
    std::optional<TFindMode> m_findDue;
    int m_zoomPercent = 100;
    int m_wheelDelta = 0;
};
