// SPDX-License-Identifier: MIT
// Where a new line's time goes in a page as long as the page's bound: a bare QWebEngineView
// shows pages of short lines laid out in different ways (built in the page by script, so
// that only the layout differs: the view's, and the others measured on the way to it),
// appends one line at a time at the end, and times in the page, median of 60 lines:
//  - layout: the line appended and the document's height read (style and layout);
//  - frame: the rest of the next frame on the page's main thread (from the start of its
//    animation frame to the first task after it: pre-paint, paint, commit).
// Against a page of 130 lines (a 10 KB report) in the same run.
// Run under a display: xvfb-run -a bench_blocks
#include <QApplication>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cstdio>

namespace {

// Answers through a console message of its own: the page's work is asynchronous.
class TConsolePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QString result;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int,
                                  const QString &) override {
        if (message.startsWith(QStringLiteral("result ")))
            result = message.mid(7);
    }
};

// The page's lines: lines in all, in blocks of block lines (the rest flat at the end), the
// blocks in groups of group (0: none); css is added to the page's style.
constexpr char kScript[] = R"((async (lines, block, group, css, wrapper) => {
  const body = document.body;
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('span.end { display: contents; } ' +
                    'span.end::before { content: "\\A"; white-space: pre; } ' + css);
  document.adoptedStyleSheets = [sheet];
  let n = 0;
  const line = () => `Line ${n++}\u00a0\u00a0R\u00a0=\u00a04.52\u00a0mOhm\u00a0\u00a0SOH\u00a087%`;
  const inBlock = nodes => {
    const div = document.createElement('div');
    div.style.cssText = 'display:inline-block;width:100%';
    div.append(...nodes);
    const end = document.createElement('span');
    end.className = 'end';
    return [div, end];
  };
  const blocks = [];
  for (let b = 0; b < Math.floor((lines - 375) / block); ++b) {
    const nodes = [];
    for (let i = 0; i < block; ++i) nodes.push(document.createTextNode(line()), document.createElement('br'));
    blocks.push(inBlock(nodes));
  }
  let top = [];
  let b = 0;
  for (; group && b + group <= blocks.length; b += group) top.push(...inBlock(blocks.slice(b, b + group).flat()));
  top.push(...blocks.slice(b).flat());
  if (wrapper) {
    const outer = document.createElement('section');
    outer.style.cssText = wrapper;
    outer.append(...top);
    top = [outer];
  }
  body.append(...top);
  while (n < lines) body.append(document.createTextNode(line()), document.createElement('br'));
  const frame = () => new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)));
  await frame();
  await frame();
  const layout = [], paint = [];
  for (let k = 0; k < 60; ++k) {
    const start = performance.now();
    body.append(document.createTextNode(line()), document.createElement('br'));
    const height = document.scrollingElement.scrollHeight;
    layout.push(performance.now() - start);
    document.scrollingElement.scrollTop = height;
    await new Promise(r => requestAnimationFrame(r));
    const framed = performance.now();
    await new Promise(r => setTimeout(r, 0));
    paint.push(performance.now() - framed);
    await frame();
  }
  const median = a => a.sort((x, y) => x - y)[a.length >> 1];
  console.log(`result ${median(layout)} ${median(paint)}`);
}))";

struct TLayout {
    const char *what;
    int lines, block, group;
    const char *css, *wrapper;
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Some 105,000 lines: 8 MiB of 80-byte lines, the page's bound before it was 2 MiB.
    constexpr int kBound = 104875;
    // The view's: blocks of 250 lines in one positioned block-level box (growth.js).
    constexpr char kBox[] = "position:relative";
    const TLayout layouts[] = {
        {"10 KB: 130 lines (baseline)", 130, 250, 0, "", ""},
        {"375 lines, the tail a growth lays out at the bound", 375, 250, 0, "", ""},
        {"375 lines after a block of one line on the body's line", 376, 1, 0, "", ""},
        {"1 MiB: blocks in a positioned box (the view's)", kBound / 8, 250, 0, "", kBox},
        {"2 MiB: blocks in a positioned box (the view's)", kBound / 4, 250, 0, "", kBox},
        {"4 MiB: blocks in a positioned box (the view's)", kBound / 2, 250, 0, "", kBox},
        {"8 MiB: blocks in a positioned box (the view's)", kBound, 250, 0, "", kBox},
        {"2 MiB: blocks on the body's line", kBound / 4, 250, 0, "", ""},
        {"8 MiB: blocks on the body's line", kBound, 250, 0, "", ""},
        {"8 MiB: blocks of 16 blocks on the body's line", kBound, 250, 16, "", ""},
        {"2 MiB: blocks in a box, not positioned", kBound / 4, 250, 0, "", "display:block"},
        {"2 MiB: blocks in a box hidden (display:none)", kBound / 4, 250, 0, "", "display:none"},
        {"8 MiB: blocks of 16 blocks, content-visibility:auto", kBound, 250, 16,
         "body > div { content-visibility: auto; contain-intrinsic-size: auto 76800px; }", ""},
    };
    std::printf("%-62s %9s %9s %9s %7s\n", "page", "layout", "frame", "total", "ratio");
    double baseline = 0;
    for (const TLayout &layout : layouts) {
        QWebEngineView view;
        auto *page = new TConsolePage(&view);
        view.setPage(page);
        view.resize(1000, 750);
        view.show();
        bool loaded = false;
        QObject::connect(page, &QWebEnginePage::loadFinished, &view, [&] { loaded = true; });
        view.setHtml(QStringLiteral(
            "<HTML><HEAD><style type='text/css'>body{font-family: 'Courier New', Courier, "
            "monospace;line-height:1.2;}</style></HEAD><BODY></BODY></HTML>"));
        while (!loaded)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        page->runJavaScript(QStringLiteral("%1(%2, %3, %4, '%5', '%6')")
                                .arg(QLatin1String(kScript))
                                .arg(layout.lines)
                                .arg(layout.block)
                                .arg(layout.group)
                                .arg(QLatin1String(layout.css), QLatin1String(layout.wrapper)),
                            QWebEngineScript::MainWorld);
        QElapsedTimer clock;
        clock.start();
        while (page->result.isEmpty() && clock.elapsed() < 300000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        const QStringList times = page->result.split(u' ');
        if (times.size() != 2) {
            std::printf("%-62s no answer\n", layout.what);
            return 1;
        }
        const double laid = times.at(0).toDouble(), framed = times.at(1).toDouble();
        if (baseline == 0)
            baseline = laid + framed;
        std::printf("%-62s %6.2f ms %6.2f ms %6.2f ms %6.2fx\n", layout.what, laid, framed,
                    laid + framed, (laid + framed) / baseline);
        std::fflush(stdout);
    }
    return 0;
}
