#pragma once
// The web view that shows the report page. Pages are handed over whole, as 8-bit text
// of any length, and served to the browser from memory through a URL scheme of ours.
#include <QByteArray>
#include <QUrl>
#include <QWebEngineView>

#include <functional>
#include <memory>

class TPagePrint;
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

    // Replaces the displayed document with page. Never waits for the load; while a
    // load is in flight only the newest page is kept and loaded when it finishes.
    void ShowPage(const QByteArray &page);
    // Opens the print preview of the page shown now; does nothing before the first page.
    void OpenPrintPreview();
    // A print of the page shown now (while the first page still loads: of that one), which
    // keeps that page whatever the view shows later. Null before the first ShowPage.
    std::unique_ptr<TPagePrint> SnapshotForPrint();
    // How the preview tells the user that saving failed; unset: a warning box of its own.
    std::function<void(const QString &text)> ShowMessage;

    // The one local file that pages may show, and only as a picture: logo.bmp in the
    // program folder unless set otherwise.
    void SetLogoFile(const QString &path);

    // True when the newest page handed to ShowPage has finished loading.
    bool IsIdle() const { return !m_loading && !m_hasPending; }
    // The bytes of the page on screen (empty before the first load has finished).
    QByteArray ShownPage() const { return m_shownBytes; }

Q_SIGNALS:
    // Emitted when a load ends and no newer page is waiting.
    void PageShown();

private:
    void LoadPending();
    void OnLoadFinished(QWebEnginePage *loaded);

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
    bool m_inPreview = false;
};
