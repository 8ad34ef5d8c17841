// SPDX-License-Identifier: MIT
#pragma once
// What serves a print's page to the browser: the view's URL scheme, which this library
// does not know.
class QByteArray;
class QUrl;

class TPageServer {
public:
    // Returns the URL under which page is served until Withdraw(url).
    virtual QUrl Serve(const QByteArray &page) = 0;
    virtual void Withdraw(const QUrl &url) = 0;

protected:
    ~TPageServer() = default;
};
