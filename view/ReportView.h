#pragma once
// The web view that shows the report page. Pages are handed over whole, as 8-bit text
// of any length, and served to the browser from memory through a URL scheme of ours.
#include <QByteArray>
#include <QWebEngineView>

class QWebEngineProfile;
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

    // True when the newest page handed to ShowPage has finished loading.
    bool IsIdle() const { return !m_loading && !m_hasPending; }

Q_SIGNALS:
    // Emitted when a load ends and no newer page is waiting.
    void PageShown();

private:
    void LoadPending();
    void OnLoadFinished();

    QWebEngineProfile *m_profile = nullptr;
    TPageSchemeHandler *m_handler = nullptr;
    QByteArray m_pending;
    bool m_hasPending = false;
    bool m_loading = false;
    bool m_hasDocument = false;
    quint64 m_serial = 0;
};
