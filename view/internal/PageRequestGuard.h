// SPDX-License-Identifier: MIT
#pragma once
// The report page's only reach: its own page, served by our scheme as the top document,
// and the logo picture. Everything else it asks for, local file, network or any other
// scheme, is refused, so that script in the page can read nothing of the machine and
// reach no one. It also turns off in the profile what the page has no use for.
#include <QString>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

class QUrl;
class QWebEngineProfile;

class TPageRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    // Must run before the web engine starts: closes the paths to the network that no
    // request takes.
    static void PrepareBeforeApplication();

    // The guard for profile's pages; owned by the profile.
    explicit TPageRequestGuard(QWebEngineProfile *profile);

    // The one local file pages may load, and only as a picture; none until it is set.
    void SetLogoFile(const QString &path);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    // Whether a request for url, to be used as type, may go ahead.
    bool Allows(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type) const;

    QString m_logoFile;
};
