// SPDX-License-Identifier: MIT
#pragma once
// Serves page bytes from memory under scrivet-page:/<name>. Each page stays served while a
// browser page may still ask for it (while it loads, is shown and could be reloaded).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

#include "PageServer.h"

class TPageSchemeHandler : public QWebEngineUrlSchemeHandler, public TPageServer {
public:
    static constexpr char kScheme[] = "scrivet-page";

    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Makes the scheme known; must run before the QApplication is constructed.
    static void RegisterScheme();

    QUrl Serve(const QByteArray &page) override;
    void Withdraw(const QUrl &url) override;
    // From now on url serves page instead (a page grown in place).
    void Replace(const QUrl &url, const QByteArray &page);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QHash<QString, QByteArray> m_pages;
    quint64 m_serial = 0;
};
