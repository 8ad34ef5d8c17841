// SPDX-License-Identifier: MIT
#include <QPageLayout>
#include <QPageSize>
#include <QSignalSpy>
#include <QTest>

#include "PagePrint.h"
#include "Pages.h"
#include "PdfText.h"
#include "ReportView.h"
#include "ViewText.h"
#include "ZoomSteps.h"

namespace {
QByteArray Lines(int count) {
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += "Stored&nbspCodes&nbspP0" + QByteArray::number(i) + "&nbspCatalyst&nbspbelow<br>";
    return body;
}

}  // namespace

class TestZoom : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls it before it makes the application: the view's URL scheme must be
    // known by then.
    static void initMain() { TReportView::PrepareBeforeApplication(); }

private:
    // The page's width in CSS pixels, which the zoom divides.
    int CssWidth() { return Evaluate(m_view.get(), QStringLiteral("innerWidth")).toInt(); }
    void Show(const QByteArray &page, bool whole) {
        if (whole)
            m_view->LoadPage(page);
        else
            m_view->ShowPage(page);
        QVERIFY(WaitIdle(m_view.get()));
    }

    std::unique_ptr<TReportView> m_view;

private Q_SLOTS:
    // Each level steps to its neighbours; nothing steps past the ends; a value between
    // levels steps to the next level beyond it.
    void steps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        for (size_t i = 0; i < kZoomLevels.size(); ++i) {
            const int level = kZoomLevels[i];
            QTest::addRow("%d", level)
                << level << kZoomLevels[std::min(i + 1, kZoomLevels.size() - 1)]
                << kZoomLevels[i == 0 ? 0 : i - 1];
        }
        QTest::newRow("between 100 and 110") << 105 << 110 << 100;
        QTest::newRow("below the first") << 10 << 25 << 25;
        QTest::newRow("above the last") << 900 << 500 << 500;
    }
    void steps() {
        QFETCH(int, from);
        QFETCH(int, up);
        QFETCH(int, down);
        QCOMPARE(ZoomStep(from, 1), up);
        QCOMPARE(ZoomStep(from, -1), down);
        QCOMPARE(ZoomStep(from, 0), 100);
    }
    void levels() {
        QCOMPARE(std::vector<int>(kZoomLevels.cbegin(), kZoomLevels.cend()),
                 (std::vector<int>{25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250,
                                   300, 400, 500}));
    }

    void init() {
        m_view = std::make_unique<TReportView>();
        m_view->resize(800, 600);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        Show(kPlainHead + Lines(3) + kFoot, false);
    }
    void cleanup() { m_view.reset(); }

    // Up to the end and down to the other, one step at a time, each step telling its level
    // and laying the page out anew.
    void stepsThroughTheView() {
        QSignalSpy changed(m_view.get(), &TReportView::ZoomChanged);
        QCOMPARE(m_view->ZoomPercent(), 100);
        QList<int> seen;
        for (int i = 0; i < 12; ++i) {
            m_view->ZoomIn();
            seen << m_view->ZoomPercent();
        }
        QCOMPARE(seen, (QList<int>{110, 125, 150, 175, 200, 250, 300, 400, 500, 500, 500, 500}));
        QTRY_COMPARE(CssWidth(), 800 / 5);
        seen.clear();
        for (int i = 0; i < 20; ++i) {
            m_view->ZoomOut();
            seen << m_view->ZoomPercent();
        }
        QCOMPARE(seen.mid(0, 17), (QList<int>{400, 300, 250, 200, 175, 150, 125, 110, 100, 90, 80,
                                              75, 67, 50, 33, 25, 25}));
        QTRY_COMPARE(CssWidth(), 800 * 4);
        m_view->ZoomReset();
        QCOMPARE(m_view->ZoomPercent(), 100);
        QTRY_COMPARE(CssWidth(), 800);
        // Only changes are told.
        QCOMPARE(changed.count(), 9 + 16 + 1);
        QCOMPARE(changed.last().value(0).toInt(), 100);
    }

    // The zoom holds for every page shown later: grown in place, loaded whole, with the logo
    // and without.
    void keptAcrossPages() {
        m_view->SetZoomPercent(200);
        QTRY_COMPARE(CssWidth(), 400);
        const QList<std::pair<QByteArray, bool>> pages = {
            {kPlainHead + Lines(4) + kFoot, false},
            {kLogoHead + Lines(4) + kFoot, false},
            {kPlainHead + kFoot, true},
            {kPlainHead + Lines(1) + kFoot, true},
        };
        for (const auto &[page, whole] : pages) {
            const QWebEnginePage *before = m_view->page();
            Show(page, whole);
            QCOMPARE(m_view->page() != before, whole || page.startsWith(kLogoHead));
            QCOMPARE(m_view->page()->zoomFactor(), 2.0);
            QCOMPARE(CssWidth(), 400);
        }
    }

    // A PDF made at 200 % is the one made at 100 %: the same pages, the same text.
    void printIgnoresZoom() {
        Show(kPlainHead + Lines(150) + kFoot, true);
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                 QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        const QStringList actual = PdfPages(m_view->SnapshotForPrint()->Pdf(layout));
        QVERIFY(actual.size() > 1);
        for (const int percent : {200, 50}) {
            m_view->SetZoomPercent(percent);
            QTRY_COMPARE(CssWidth(), 800 * 100 / percent);
            const QStringList zoomed = PdfPages(m_view->SnapshotForPrint()->Pdf(layout));
            QCOMPARE(zoomed.size(), actual.size());
            QCOMPARE(zoomed, actual);
        }
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
