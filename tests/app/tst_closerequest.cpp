// SPDX-License-Identifier: MIT
// The window manager's close request on the real window, after the port menu was opened and
// closed again, while the device prints and every core but one is busy, and on the window
// as it was first mapped: the program must end every time.
#include <QApplication>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "AppTestMain.h"
#include "FakePorts.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

// Busy children on every core this process may run on but one, as other work on a loaded
// machine would be; they go with the object.
class TBusyCores {
public:
    TBusyCores() {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        if (::sched_getaffinity(0, sizeof mask, &mask) != 0)
            return;
        for (int n = CPU_COUNT(&mask) - 1; n > 0; --n) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                for (;;)
                    asm volatile("" ::: "memory");
            }
            if (pid > 0)
                m_children.append(pid);
        }
    }
    ~TBusyCores() {
        for (const pid_t pid : std::as_const(m_children))
            ::kill(pid, SIGKILL);
        for (const pid_t pid : std::as_const(m_children))
            ::waitpid(pid, nullptr, 0);
    }
    TBusyCores(const TBusyCores &) = delete;
    TBusyCores &operator=(const TBusyCores &) = delete;

private:
    QList<pid_t> m_children;
};

// A client of its own on the display that sends WM_DELETE_WINDOW as a window manager does
// when its close button is clicked. It waits for the server to have handled the request:
// the server drops the unread requests of a client that hangs up, and a sender that quit
// at once would lose closes on a busy machine whatever the program did.
class TCloseSender {
public:
    TCloseSender() : m_c(xcb_connect(nullptr, nullptr)) {
        m_protocols = Atom("WM_PROTOCOLS");
        m_delete = Atom("WM_DELETE_WINDOW");
    }
    ~TCloseSender() { xcb_disconnect(m_c); }
    TCloseSender(const TCloseSender &) = delete;
    TCloseSender &operator=(const TCloseSender &) = delete;

    bool Ready() const { return !xcb_connection_has_error(m_c) && m_protocols && m_delete; }

    // From now on the top-level windows that are mapped are seen, as a task bar sees them.
    void WatchMaps() {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        std::free(xcb_request_check(
            m_c, xcb_change_window_attributes_checked(m_c, root, XCB_CW_EVENT_MASK, &mask)));
        m_firstMapped = XCB_WINDOW_NONE;
    }

    // The first window mapped since WatchMaps whose name is title; none while there is
    // none yet.
    xcb_window_t FirstMapped(const QByteArray &title) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !m_firstMapped) {
                const xcb_window_t window =
                    reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                if (Name(window) == title)
                    m_firstMapped = window;
            }
            std::free(event);
        }
        return m_firstMapped;
    }

    void RequestClose(const QWidget &window) { RequestClose(xcb_window_t(window.winId())); }

    void RequestClose(xcb_window_t window) {
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_delete;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, false, message.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

private:
    QByteArray Name(xcb_window_t window) {
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(m_c,
                                   xcb_get_property(m_c, false, window, XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr);
        QByteArray name;
        if (reply)
            name = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
        std::free(reply);
        return name;
    }

    xcb_atom_t Atom(const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, false, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t *m_c;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_delete = XCB_ATOM_NONE;
    xcb_window_t m_firstMapped = XCB_WINDOW_NONE;
};

enum class TMenuEnd { NotOpened, Escape, ClickOutside, ItemChosen };

constexpr int kTries = 5;
constexpr int kStepMs = 20;

}  // namespace

class TestCloseRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closeAfterMenu_data() {
        QTest::addColumn<TMenuEnd>("menuEnd");
        QTest::addColumn<bool>("byArrow");
        QTest::newRow("menu not opened") << TMenuEnd::NotOpened << true;
        QTest::newRow("arrow, Escape") << TMenuEnd::Escape << true;
        QTest::newRow("arrow, click outside") << TMenuEnd::ClickOutside << true;
        QTest::newRow("arrow, item chosen") << TMenuEnd::ItemChosen << true;
        QTest::newRow("button, Escape") << TMenuEnd::Escape << false;
    }

    // A tool that takes the window when it first appears (a task bar, a script) holds the
    // window for good: a close it sends there once the page is up ends the program.
    void closeToFirstMappedWindow() {
        TCloseSender wm;
        QVERIFY(wm.Ready());
        for (int attempt = 0; attempt < 3; ++attempt) {
            wm.WatchMaps();
            auto form = std::make_unique<TForm1>(NoPorts());
            const QByteArray title = form->windowTitle().toUtf8();
            form->show();
            xcb_window_t first = XCB_WINDOW_NONE;
            QTRY_VERIFY((first = wm.FirstMapped(title)) != XCB_WINDOW_NONE);
            QVERIFY(WaitIdle(form->reportView(), 30000));
            QTest::qWait(300);
            wm.RequestClose(first);

            QTimer giveUp;
            giveUp.setSingleShot(true);
            connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
            giveUp.start(10000);
            QVERIFY2(QCoreApplication::exec() == 0, "the close to the first window was lost");
            QVERIFY(!form->isVisible());
        }
    }

    // Each try is a program run: a new window, the menu opened and closed, then the close
    // request some moments later; the event loop must end by itself.
    void closeAfterMenu() {
        QFETCH(TMenuEnd, menuEnd);
        QFETCH(bool, byArrow);
        TCloseSender wm;
        QVERIFY(wm.Ready());
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        QVERIFY(ports.Plug("ttyUSB1"));
        const TBusyCores load;
        int ignored = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            auto form = std::make_unique<TForm1>(ports.Hardware());
            QVERIFY(ShowForm(*form, TTicks::ByTimer));
            QTRY_VERIFY(form->ToolButton6->text().endsWith(QStringLiteral("Connected OK")));
            QMenu *menu = form->PopupMenu1;

            // The connected device prints all along.
            QTimer device;
            connect(&device, &QTimer::timeout, form.get(), [&] {
                const QString caption = form->ToolButton6->text();
                for (const char *entry : {"ttyUSB0", "ttyUSB1"}) {
                    if (caption.contains(QLatin1String(entry) + QStringLiteral(" Connected")))
                        ports.Feed(entry, "RESULT 0123456789 OK\r\n");
                }
            });
            device.start(100);

            // Once the menu has been up a while it is closed; a random moment after it is
            // gone the window manager asks the window to close.
            int openSteps = menuEnd == TMenuEnd::NotOpened ? 3 : 0;
            int closedSteps = 0;
            const int closeAfterSteps = 1 + QRandomGenerator::global()->bounded(15);
            bool closeSent = false;
            QTimer script;
            connect(&script, &QTimer::timeout, form.get(), [&] {
                if (closeSent)
                    return;
                if (menu->isVisible()) {
                    if (++openSteps != 3)
                        return;
                    switch (menuEnd) {
                        case TMenuEnd::NotOpened:
                            break;
                        case TMenuEnd::Escape:
                            QTest::keyClick(menu, Qt::Key_Escape);
                            break;
                        case TMenuEnd::ClickOutside:
                            // Where the pointer grab of the menu delivers a click on the page.
                            QTest::mouseClick(
                                menu, Qt::LeftButton, {},
                                menu->mapFromGlobal(form->mapToGlobal(form->rect().center())));
                            break;
                        case TMenuEnd::ItemChosen:
                            QTest::keyClick(menu, Qt::Key_Down);
                            QTest::keyClick(menu, Qt::Key_Return);
                            break;
                    }
                } else if (openSteps >= 3 && ++closedSteps == closeAfterSteps) {
                    closeSent = true;
                    wm.RequestClose(*form);
                }
            });
            script.start(kStepMs);
            if (menuEnd != TMenuEnd::NotOpened) {
                // Queued: a press on the arrow runs the menu's own loop until it closes.
                QTimer::singleShot(0, form.get(), [&] {
                    if (byArrow)
                        QTest::mouseClick(form->ToolButton6, Qt::LeftButton, {},
                                          QPoint(form->ToolButton6->width() - 4,
                                                 form->ToolButton6->height() / 2));
                    else
                        form->ToolButton6Click();
                });
            }

            QTimer giveUp;
            giveUp.setSingleShot(true);
            connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
            giveUp.start(15000);
            const bool ended = QCoreApplication::exec() == 0;
            script.stop();
            device.stop();
            if (!ended) {
                ++ignored;
                qWarning(
                    "try %d: the close request was ignored (close sent: %d, window shown: "
                    "%d, popup open: %d)",
                    attempt, closeSent, form->isVisible(),
                    QApplication::activePopupWidget() != nullptr);
            } else {
                QVERIFY(!form->isVisible());
            }
        }
        QCOMPARE(ignored, 0);
    }
};

SCRIVET_APPTEST_MAIN(TestCloseRequest)
#include "tst_closerequest.moc"
