// SPDX-License-Identifier: MIT
#include "PageRequestGuard.h"

#include <QDir>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "PageSchemeHandler.h"
#include "PageTemplate.h"

void TPageRequestGuard::PrepareBeforeApplication() {
    // Peer connections open their sockets past the interceptor. Without UDP they may only
    // go through a proxy, and the one named here is a closed port on this machine, used
    // for loopback addresses too.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags +=
        " --force-webrtc-ip-handling-policy=disable_non_proxied_udp"
        " --proxy-server=socks5://127.0.0.1:1 --proxy-bypass-list=<-loopback>";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

TPageRequestGuard::TPageRequestGuard(QWebEngineProfile *profile)
    : QWebEngineUrlRequestInterceptor(profile) {
    profile->setUrlRequestInterceptor(this);
    // What the page has no use for. Script stays on: the view reads and fills in the
    // fields through it.
    QWebEngineSettings *settings = profile->settings();
    for (const auto attribute : {
             QWebEngineSettings::LocalStorageEnabled,
             QWebEngineSettings::LocalContentCanAccessRemoteUrls,
             QWebEngineSettings::LocalContentCanAccessFileUrls,
             QWebEngineSettings::JavascriptCanOpenWindows,
             QWebEngineSettings::JavascriptCanAccessClipboard,
             QWebEngineSettings::JavascriptCanPaste,
             QWebEngineSettings::PluginsEnabled,
             QWebEngineSettings::PdfViewerEnabled,
             QWebEngineSettings::WebGLEnabled,
             QWebEngineSettings::HyperlinkAuditingEnabled,
             QWebEngineSettings::DnsPrefetchEnabled,
             QWebEngineSettings::AutoLoadIconsForPage,
             QWebEngineSettings::TouchIconsEnabled,
             QWebEngineSettings::ScreenCaptureEnabled,
             QWebEngineSettings::FullScreenSupportEnabled,
             QWebEngineSettings::AllowRunningInsecureContent,
             QWebEngineSettings::AllowGeolocationOnInsecureOrigins,
             QWebEngineSettings::AllowWindowActivationFromJavaScript,
             QWebEngineSettings::NavigateOnDropEnabled,
         })
        settings->setAttribute(attribute, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
}

bool TPageRequestGuard::Allows(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type) const {
    if (url.scheme() == QLatin1String(TPageSchemeHandler::kScheme))
        return type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    // The path as the browser opens the file: decoded, its dot segments already resolved.
    // A logo too large to decode is refused as well: the page shows it as a broken picture.
    return type == QWebEngineUrlRequestInfo::ResourceTypeImage && url.isLocalFile() &&
           url.host().isEmpty() && !url.hasQuery() && url.toLocalFile() == m_logoFile &&
           LogoWithinBound(m_logoFile);
}

void TPageRequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info) {
    info.block(!Allows(info.requestUrl(), info.resourceType()));
}

void TPageRequestGuard::SetLogoFile(const QString &path) {
    m_logoFile = QDir::cleanPath(path);
}
