#pragma once
// Serves page bytes from memory under scrivet-page:/<name>. Each page stays served while a
// browser page may still ask for it (while it loads, is shown and could be reloaded).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

class TPageSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    static constexpr char kScheme[] = "scrivet-page";

    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Makes the scheme known; must run before the QApplication is constructed.
    static void RegisterScheme();

    // Returns the URL under which page is served until Withdraw(url).
    QUrl Serve(const QByteArray &page);
    void Withdraw(const QUrl &url);
    // From now on url serves page instead (a page grown in place).
    void Replace(const QUrl &url, const QByteArray &page);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QHash<QString, QByteArray> m_pages;
    quint64 m_serial = 0;
};
