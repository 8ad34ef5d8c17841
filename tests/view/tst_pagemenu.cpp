// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "PageMenu.h"
#include "Pages.h"
#include "ReportView.h"
#include "ViewText.h"

namespace {
// Three printout lines as the report writes them: blanks as "&nbsp", a device letter as a
// reference, a run of blanks.
const QByteArray kLines =
    "Stored&nbspCodes<br>R&nbsp=&nbsp4.52&nbspm&#937<br>P0420&nbsp&nbsp&nbspCatalyst<br>";
const QStringList kPageMenu = QStringLiteral(
                                  "Copy|Ctrl+C|%1;Select All|Ctrl+A|1;-;Find...|Ctrl+F|1;-;"
                                  "Zoom In|Ctrl++|1;Zoom Out|Ctrl+-|1;Actual Size|Ctrl+0|1;-;"
                                  "Print...|Ctrl+P|1;Save as PDF...|Ctrl+S|1")
                                  .split(u';');

// A menu's items as "text|shortcut|enabled", "-" for a separator.
QStringList Items(const QMenu *menu) {
    QStringList items;
    for (const QAction *action : menu->actions()) {
        items << (action->isSeparator() ? QStringLiteral("-")
                                        : QStringLiteral("%1|%2|%3")
                                              .arg(action->text(), action->shortcut().toString())
                                              .arg(int(action->isEnabled())));
    }
    return items;
}
}  // namespace

class TestPageMenu : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls it before it makes the application: the view's URL scheme must be
    // known by then.
    static void initMain() { TReportView::PrepareBeforeApplication(); }

private:
    // The widget that takes the view's input.
    QWidget *Input() const { return m_view->focusProxy() ? m_view->focusProxy() : m_view.get(); }

    // The centre of the element the script selects, in view pixels.
    QPoint CentreOf(const QString &selector) {
        const QVariantList box =
            Evaluate(m_view.get(), QStringLiteral("(() => { const r = document.querySelector('%1')"
                                                  ".getBoundingClientRect(); return [r.left + "
                                                  "r.width / 2, r.top + r.height / 2]; })()")
                                       .arg(selector))
                .toList();
        const qreal zoom = m_view->page()->zoomFactor();
        return QPoint(int(box.value(0).toDouble() * zoom), int(box.value(1).toDouble() * zoom));
    }

    QMenu *OpenMenu(const QPoint &at) { return OpenPageMenu(m_view.get(), at); }

    QStringList MenuAt(const QPoint &at) {
        QMenu *menu = OpenMenu(at);
        if (!menu)
            return {QStringLiteral("no menu")};
        const QStringList items = Items(menu);
        menu->close();
        (void)QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
        return items;
    }

    void Show(const QByteArray &page) {
        m_view->ShowPage(page);
        QVERIFY(WaitIdle(m_view.get()));
    }

    // Selects from the start of the body's first text to offset chars into its nth text.
    void SelectLines(int nth, int offset) {
        Evaluate(
            m_view.get(),
            QStringLiteral("(() => { const texts = [...document.body.childNodes]"
                           ".filter(n => n.nodeType === 3); const r = document.createRange();"
                           "r.setStart(texts[0], 0); r.setEnd(texts[%1], %2);"
                           "getSelection().removeAllRanges(); getSelection().addRange(r); })()")
                .arg(nth)
                .arg(offset));
    }

    // On the first line of the selection, where a user right-clicks to copy it.
    QPoint OnSelection() {
        const QVariantList box =
            Evaluate(m_view.get(), QStringLiteral("(() => { const r = getSelection().getRangeAt(0)"
                                                  ".getClientRects()[0]; return [r.left + "
                                                  "r.width / 2, r.top + r.height / 2]; })()"))
                .toList();
        return QPoint(box.value(0).toInt(), box.value(1).toInt());
    }

    std::unique_ptr<TReportView> m_view;

private Q_SLOTS:
    void init() {
        m_view = std::make_unique<TReportView>();
        m_view->resize(800, 600);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QTRY_VERIFY_WITH_TIMEOUT((m_view->activateWindow(), m_view->isActiveWindow()), 30000);
    }
    void cleanup() { m_view.reset(); }

    // The page's own menu: these items, in this order, with these keys; "Copy" only with a
    // selection. On the logo page outside its fields the same.
    void pageMenu_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("selected");
        QTest::newRow("plain page") << kPlainHead << false;
        QTest::newRow("plain page, text selected") << kPlainHead << true;
        QTest::newRow("logo page") << kLogoHead << false;
        QTest::newRow("logo page, text selected") << kLogoHead << true;
    }
    void pageMenu() {
        QFETCH(QByteArray, head);
        QFETCH(bool, selected);
        Show(head + kLines + kFoot);
        QStringList expected = kPageMenu;
        expected[0] = expected[0].arg(int(selected));
        if (selected) {
            SelectLines(2, 5);
            QCOMPARE(MenuAt(OnSelection()), expected);
        } else {
            // Below the last line, on the page's own background.
            QCOMPARE(MenuAt(QPoint(400, 560)), expected);
        }
    }

    // In a field the usual editing menu and nothing else.
    void fieldMenu() {
        Show(kLogoHead + kLines + kFoot);
        const QPoint field = CentreOf(QStringLiteral("#b"));
        QTest::mouseClick(Input(), Qt::LeftButton, {}, field);
        QTRY_COMPARE(Evaluate(m_view.get(), QStringLiteral("document.activeElement.id")),
                     QVariant(QStringLiteral("b")));
        QTest::keyClicks(Input(), QStringLiteral("AB12"));
        QTRY_COMPARE(Evaluate(m_view.get(), QStringLiteral("document.activeElement.value")),
                     QVariant(QStringLiteral("AB12")));
        Evaluate(m_view.get(), QStringLiteral("document.activeElement.select()"));
        const QString redo = QKeySequence(QKeySequence::Redo).toString();
        QCOMPARE(MenuAt(field), QStringLiteral("Undo|Ctrl+Z|1;Redo|%1|0;-;Cut|Ctrl+X|1;"
                                               "Copy|Ctrl+C|1;Paste|Ctrl+V|1;-;Select All|Ctrl+A|1")
                                    .arg(redo)
                                    .split(u';'));
    }

    // Nothing navigates: after each key or button the page is the same document and the
    // field keeps what was typed.
    void nothingNavigates_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("inField");
        const int none = Qt::NoModifier;
        QTest::newRow("F5") << int(Qt::Key_F5) << none << 0 << false;
        QTest::newRow("F5 in a field") << int(Qt::Key_F5) << none << 0 << true;
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << 0 << false;
        QTest::newRow("Ctrl+Shift+R")
            << int(Qt::Key_R) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << false;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << 0 << false;
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << 0 << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 0 << false;
        QTest::newRow("back button") << 0 << none << int(Qt::BackButton) << false;
        QTest::newRow("forward button") << 0 << none << int(Qt::ForwardButton) << false;
        // What a key or an item bound to the browser's own reload would do.
        QTest::newRow("the browser's reload") << -1 << none << 0 << false;
    }
    void nothingNavigates() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, button);
        QFETCH(bool, inField);
        // Two pages in a row, so that there is a page to go back to if anything went back.
        Show(kLogoHead + "first" + kFoot);
        Show(kLogoHead + kLines + kFoot);
        const QPoint field = CentreOf(QStringLiteral("#b"));
        QTest::mouseClick(Input(), Qt::LeftButton, {}, field);
        QTest::keyClicks(Input(), QStringLiteral("AB12"));
        QTRY_COMPARE(Evaluate(m_view.get(), QStringLiteral("document.getElementById('b').value")),
                     QVariant(QStringLiteral("AB12")));
        // A mark of this document that no reload or other document has.
        Evaluate(m_view.get(), QStringLiteral("window.stillHere = 'yes'"));
        if (!inField)
            Evaluate(m_view.get(), QStringLiteral("document.activeElement.blur()"));
        if (key < 0) {
            m_view->page()->triggerAction(QWebEnginePage::Reload);
        } else if (button) {
            QTest::mousePress(Input(), Qt::MouseButton(button), {}, QPoint(400, 560));
            QTest::mouseRelease(Input(), Qt::MouseButton(button), {}, QPoint(400, 560));
        } else {
            QTest::keyClick(Input(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QTest::qWait(1000);
        QCOMPARE(Evaluate(m_view.get(),
                          QStringLiteral("[window.stillHere, document.getElementById('b').value,"
                                         " document.body.innerText.includes('Catalyst')]")),
                 QVariant(QVariantList{QStringLiteral("yes"), QStringLiteral("AB12"), true}));
    }

    // "Copy" and Ctrl+C give the lines as they read: blanks as spaces, a line each, the
    // device's letters as they show.
    void copyGivesTheLines_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu") << true;
        QTest::newRow("Ctrl+C") << false;
    }
    void copyGivesTheLines() {
        QFETCH(bool, byMenu);
        Show(kPlainHead + kLines + kFoot);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        SelectLines(2, 16);
        if (byMenu) {
            QMenu *menu = OpenMenu(OnSelection());
            QVERIFY(menu);
            const QList<QAction *> items = menu->actions();
            QCOMPARE(items.first()->text(), QStringLiteral("Copy"));
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(items.first()).center());
        } else {
            QTest::keyClick(Input(), Qt::Key_C, Qt::ControlModifier);
        }
        QTRY_COMPARE_WITH_TIMEOUT(
            QApplication::clipboard()->text(),
            QStringLiteral("Stored Codes\nR = 4.52 m\u03a9\nP0420   Catalyst"), 10000);
    }
};

QTEST_MAIN(TestPageMenu)
#include "tst_pagemenu.moc"
