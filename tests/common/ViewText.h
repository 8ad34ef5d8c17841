// SPDX-License-Identifier: MIT
#pragma once
// What the report view shows, read back from the browser, and what it should show for
// the bytes a device printed.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "DeviceLetters.h"
#include "ReportView.h"

// What the reader sees of device bytes: CR is dropped, a blank is a no-break space, LF
// ends a line, the device letters are themselves, NUL is dropped by the HTML parser, and
// the other high bytes are read as windows-1252.
inline QString ExpectedPageText(const QByteArray &bytes) {
    // windows-1252 at 0x80..0x9f; the five holes stand for themselves.
    static const char16_t kCp1252[32] = {
        u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š',
        u'‹', u'Œ', 0x8d, u'Ž', 0x8f, 0x90, u'‘', u'’', u'“', u'”', u'•',
        u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9d, u'ž', u'Ÿ',
    };
    QString text;
    for (const char ch : bytes) {
        const auto byte = static_cast<uchar>(ch);
        if (byte == '\r' || byte == 0)
            continue;
        if (byte == ' ')
            text += QChar(0x00a0);
        else if (const char16_t letter = DeviceLetter(byte))
            text += QChar(letter);
        else if (byte >= 0x80 && byte < 0xa0)
            text += QChar(kCp1252[byte - 0x80]);
        else
            text += QChar(char16_t(byte));
    }
    return text;
}

// The value of script run in the page's script world worldId. A plain event loop: under
// QTest::qWaitFor's polling the browser answers seconds late.
inline QVariant Evaluate(TReportView *view, quint32 worldId, const QString &script,
                         int timeoutMs = 60000) {
    QVariant result;
    QEventLoop loop;
    view->page()->runJavaScript(script, worldId, [&](const QVariant &value) {
        result = value;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// The same in the page's own world, where its elements' properties are.
inline QVariant Evaluate(TReportView *view, const QString &script, int timeoutMs = 60000) {
    return Evaluate(view, QWebEngineScript::MainWorld, script, timeoutMs);
}

// Until the newest page handed to the view has loaded.
inline bool WaitIdle(TReportView *view, int timeoutMs = 30000) {
    QSignalSpy shown(view, &TReportView::PageShown);
    QElapsedTimer clock;
    clock.start();
    while (!view->IsIdle()) {
        if (clock.elapsed() > timeoutMs || !shown.wait(timeoutMs))
            return false;
    }
    return true;
}

// Hands the view a page and waits until it (or a newer one) has loaded.
inline bool ShowAndWait(TReportView *view, const QByteArray &page, int timeoutMs = 60000) {
    view->ShowPage(page);
    return WaitIdle(view, timeoutMs);
}

// The body's innerText, the box a long page's blocks stand in (growth.js) read as no line
// break of its own: innerText counts a block-level box's ends as line breaks, which a copy
// and the find do not. Its style attribute is put back as it was.
inline QString BodyTextScript() {
    return QStringLiteral(
        "(() => { const box = document.querySelector('body > section');"
        " if (!box) return document.body.innerText;"
        " const style = box.getAttribute('style');"
        " box.setAttribute('style', 'display:contents');"
        " try { return document.body.innerText; } finally { box.setAttribute('style', style); }"
        " })()");
}

// That text once the newest page has loaded.
inline QString BodyText(TReportView *view) {
    if (!WaitIdle(view))
        return QStringLiteral("<view never idle>");
    return Evaluate(view, BodyTextScript()).toString();
}

// The document as the page shows it: its mode, its markup, its text, the fields' values.
inline QString PageDocument(TReportView *view) {
    return Evaluate(view, QStringLiteral(
                              "JSON.stringify([document.compatMode, "
                              "document.documentElement.outerHTML, document.body.innerText, "
                              "Array.from(document.querySelectorAll('input'), f => f.value)])"))
        .toString();
}
