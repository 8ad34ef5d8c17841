// SPDX-License-Identifier: MIT
#include "PageSchemeHandler.h"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void TPageSchemeHandler::RegisterScheme() {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // The logo page refers to its picture with a file:// URL.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl TPageSchemeHandler::Serve(const QByteArray &page) {
    const QString path = QLatin1Char('/') + QString::number(++m_serial);
    m_pages.insert(path, page);
    QUrl url;
    url.setScheme(QLatin1String(kScheme));
    url.setPath(path);
    return url;
}

void TPageSchemeHandler::Withdraw(const QUrl &url) {
    m_pages.remove(url.path());
}

void TPageSchemeHandler::Replace(const QUrl &url, const QByteArray &page) {
    const auto it = m_pages.find(url.path());
    if (it != m_pages.end())
        *it = page;
}

void TPageSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
    const auto it = m_pages.constFind(job->requestUrl().path());
    if (it == m_pages.cend()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *buffer = new QBuffer(job);
    buffer->setData(*it);
    buffer->open(QIODevice::ReadOnly);
    // The pages declare no character set. Left to guess, the browser runs its encoding
    // detector over the raw high bytes, which makes loads several times slower and
    // often picks a double-byte code page that merges bytes. Naming a single-byte set
    // shows every byte as one character.
    job->reply(QByteArrayLiteral("text/html; charset=windows-1252"), buffer);
}
