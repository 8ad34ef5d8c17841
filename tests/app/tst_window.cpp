// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

#include <unistd.h>
#include <xcb/xcb.h>

#include "AppTestMain.h"
#include "ConfirmBox.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "PrintoutWindow.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"
#include "ScrivetVersion.h"
#include "ViewText.h"

using namespace Qt::StringLiterals;

namespace {

// The pixels alone, as ARGB: a colour space read from a file would make equal
// pictures compare unequal.
QImage Pixels(const QImage &image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The inner image only borrows the bytes of argb, so copy() has to take its own before argb
    // goes out of scope. An image made from raw bytes carries no colour space.
    return QImage(argb.constBits(), argb.width(), argb.height(), argb.bytesPerLine(),
                  QImage::Format_ARGB32)
        .copy();
}

// The picture shipped as the program's 16 x 16 icon, as the source tree has it.
QImage ShippedIcon() {
    // A file that cannot be read gives a null image; iconIsTheShippedPicture() checks the size, so
    // that two null images are not taken for a match.
    return Pixels(QImage(QStringLiteral(SCRIVET_ICON_FILE)));
}

// Goes through Pixels() like the shipped picture, so both sides of a comparison have the same
// pixel format.
QImage Icon16(const QIcon &icon) {
    return Pixels(icon.pixmap(QSize(16, 16)).toImage());
}

// The replies of xcb are allocated with malloc() and belong to the caller, hence free() as the
// deleter. A null reply needs no care, because unique_ptr does not call its deleter for null.
template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The value of a window's property as the X server holds it (empty when it has none).
QByteArray ServerProperty(const QWidget &window, const char *name, xcb_atom_t type) {
    // The interface is null when Qt runs on a platform other than X11, and the property then reads
    // as empty.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t *c = x11->connection();
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, std::strlen(name), name), nullptr),
        &std::free);
    if (!atom)
        return {};
    // Offset and length count 32-bit units, so 1 << 20 asks for up to 4 MiB in one request. A 16 x
    // 16 icon image takes 2 + 256 = 258 of these units.
    const XcbReply<xcb_get_property_reply_t> value(
        xcb_get_property_reply(
            c,
            xcb_get_property(c, false, xcb_window_t(window.winId()), atom->atom, type, 0, 1 << 20),
            nullptr),
        &std::free);
    // For a property of another type the server reports the actual type and sends no data, and for
    // a missing one it reports type 0, so comparing the type covers both.
    if (!value || value->type != type)
        return {};
    // The value lies inside the reply, which is freed on return, so the bytes are copied out here.
    // The length is in bytes.
    return QByteArray(static_cast<const char *>(xcb_get_property_value(value.get())),
                      xcb_get_property_value_length(value.get()));
}

// An atom is the server's number for a name and is the same for all its clients, so atoms asked
// for here also fit the windows of another process. A failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, std::strlen(name), name), nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The viewable top-level window of process pid; none while it has none.
xcb_window_t ViewableWindowOf(qint64 pid) {
    // Needs Qt to be running on X11. Only the direct children of the first screen's root are
    // looked at, so the window must not sit inside a window manager's frame.
    xcb_connection_t *c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *windows = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const XcbReply<xcb_get_property_reply_t> owner(
            xcb_get_property_reply(
                c, xcb_get_property(c, false, windows[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr),
            &std::free);
        // The process id is a single 32-bit value, so other lengths are passed over, among them
        // the 0 of a window without the property. The reply is null when the window vanished after
        // the tree was read.
        if (!owner || xcb_get_property_value_length(owner.get()) != 4 ||
            *static_cast<const quint32 *>(xcb_get_property_value(owner.get())) != pid)
            continue;
        const XcbReply<xcb_get_window_attributes_reply_t> state(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, windows[i]), nullptr),
            &std::free);
        // A process can own top-level windows that it never maps, so the matching id is not
        // enough; those are skipped and the search goes on.
        if (state && state->map_state == XCB_MAP_STATE_VIEWABLE)
            return windows[i];
    }
    return XCB_WINDOW_NONE;
}

// The program itself, build/scrivet, started as a user starts it (in a home of its own)
// and closed through its window as a window manager closes it.
struct TProgramRun {
    bool shown = false;   // its window became viewable
    bool closed = false;  // it then ended with status 0 on the close request
    // Standard error split at the line breaks; output that ends with a line break leaves an empty
    // element at the end.
    QList<QByteArray> errorLines;
};

// Starts the program, polls for its window, asks the window to close and collects the error
// output. A step that fails leaves its flag false and the clean-up still runs, so callers check
// shown before closed and can print errorLines as the reason.
TProgramRun RunProgram(QProcessEnvironment env) {
    TProgramRun run;
    QTemporaryDir home;
    if (!home.isValid())
        return run;
    // The home, data, configuration and runtime folders all lead into the temporary directory,
    // which goes away on return. env was passed by value, so the caller's copy keeps its settings.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess program;
    program.setProcessEnvironment(env);
    // Standard output is discarded, while standard error stays in the buffer of QProcess until it
    // is read at the end.
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(SCRIVET_PROGRAM), {});
    xcb_window_t window = XCB_WINDOW_NONE;
    if (program.waitForStarted(10000)) {
        QElapsedTimer clock;
        clock.start();
        // Ends when the window is found, when the program has exited, or after 60 seconds. qWait()
        // keeps the event loop running, which QProcess needs to notice an exit and to drain the
        // error output; a full pipe would stall the program.
        while (!window && program.state() == QProcess::Running && clock.elapsed() < 60000) {
            QTest::qWait(50);
            window = ViewableWindowOf(program.processId());
        }
    }
    run.shown = window != XCB_WINDOW_NONE;
    if (run.shown) {
        xcb_connection_t *c =
            qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_client_message_event_t message;
        // The event is sent as raw bytes, so the fields not set below, such as the unused data
        // words, have to be zero.
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        // This is the close request of the X11 conventions: the type is WM_PROTOCOLS, the first
        // data word WM_DELETE_WINDOW and the second the time. The program handles it as an
        // ordinary close and can end by itself.
        message.type = Atom(c, "WM_PROTOCOLS");
        message.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        // xcb buffers its requests; without the flush the message could stay in this process while
        // waitForFinished() blocks.
        xcb_flush(c);
        // All three have to hold: an end within 30 seconds, no crash, and exit code 0.
        run.closed = program.waitForFinished(30000) &&
                     program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }
    // The program still runs here if it showed no window or did not end on the request. It is
    // killed and waited for before home is destroyed, so that it no longer writes there while the
    // directory is removed.
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    }
    run.errorLines = program.readAllStandardError().split('\n');
    return run;
}

// The environment of this test without the sandbox settings the suite runs with.
QProcessEnvironment WithoutSandboxSettings() {
    // Works on a copy, so this test process keeps the settings for its own engine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    return env;
}

// The images of _NET_WM_ICON: width, height, then width * height ARGB words, repeated.
QList<QImage> NetWmIcons(const QWidget &window) {
    const QByteArray raw = ServerProperty(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL);
    // xcb delivers this property as packed 32-bit words, so a quarter of the bytes is the number
    // of words. The pointer is into raw, which has to outlive it.
    const auto *words = reinterpret_cast<const quint32 *>(raw.constData());
    const qsizetype count = raw.size() / 4;
    QList<QImage> images;
    // Both header words have to be there before they are read; an empty property gives no turn at
    // all. A 16 x 16 image followed by a 32 x 32 one has its headers at words 0 and 258, and the
    // data ends at word 1284.
    for (qsizetype at = 0; at + 2 <= count;) {
        const quint32 width = words[at], height = words[at + 1];
        at += 2;
        // The product is formed in 64 bits, because 65536 x 65536 would wrap to 0 in 32 bits and
        // pass. A header that claims more words than are left ends the reading, and the images
        // found so far are returned.
        if (width == 0 || height == 0 || quint64(width) * height > quint64(count - at))
            break;
        QImage image(int(width), int(height), QImage::Format_ARGB32);
        for (quint32 y = 0; y < height; ++y)
            for (quint32 x = 0; x < width; ++x)
                image.setPixel(int(x), int(y), words[at++]);
        images.append(image);
    }
    return images;
}

// Keeps copies and not the box, which is closed by the time a test compares them. A title and text
// still empty mean that no box was seen.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QImage windowIcon;
};

// Runs act once the next modal message box is up, after recording what it shows.
void WhenBoxOpens(SeenBox &seen, std::function<void(QMessageBox *)> act) {
    // Returns at once, so it has to be called before the code that opens the box: that code blocks
    // in the box's event loop, and this timer goes on firing there. seen is held by reference and
    // must live until then.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Recorded before act runs, because act may close the box.
        seen = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                Icon16(box->windowIcon())};
        // The timer cannot be deleted outright within its own handler, so it goes with a later
        // turn of the event loop.
        poll->deleteLater();
        act(box);
    });
    poll->start(20);
}

// Counts the native window changes of one window from the moment it is armed.
class TWinIdChanges : public QObject {
public:
    // The filter is in place from construction on; windowMadeOnce() sets count back to 0 once the
    // window is shown, so the changes of its first creation are left out.
    explicit TWinIdChanges(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::WinIdChange)
            ++count;
        // False lets the event go on to the window, which is only watched.
        return false;
    }
};

// The view's geometry is taken as relative to Panel1, so the rectangle has to start at (0, 0) and
// have the panel's full size, with no margin. A missing view gives false and not a crash.
bool ViewFillsPanel(const TForm1 &form) {
    const TReportView *view = form.reportView();
    return view && view->geometry() == QRect(QPoint(0, 0), form.Panel1->size()) &&
           view->isVisible();
}

}  // namespace

// A slot with a partner ending in _data runs once for each row of it, and QFETCH reads the row's
// values by column name. The tests build their own windows, so they do not depend on one another's
// order for them.
class TestWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsAndTexts() {
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Scrivet v" SCRIVET_VERSION "PR"));
        // findChild() goes by object name and not by member name, so this also holds the names
        // that other code can search by.
        for (const char *name : {"ToolBar1", "ToolButton2", "ToolButton4", "ToolButton6",
                                 "StatusBar1", "Panel1", "PopupMenu1", "Timer1"})
            QVERIFY2(form.findChild<QObject *>(QLatin1String(name)), name);

        QCOMPARE(form.ToolButton2->text(), QStringLiteral("Print"));
        QCOMPARE(form.ToolButton4->text(), QStringLiteral("Clear"));
        QCOMPARE(form.ToolButton6->text(), QStringLiteral("Select COM Port ?"));
        QCOMPARE(form.ToolButton6->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(form.ToolButton6->menu(), form.PopupMenu1);
        QCOMPARE(form.ToolButton6->toolTip(), QStringLiteral("Serial COM Port"));
        QVERIFY(form.ToolButton2->toolTip().isEmpty() && form.ToolButton4->toolTip().isEmpty());
        for (QToolButton *b : {form.ToolButton2, form.ToolButton4, form.ToolButton6})
            QVERIFY(b->autoRaise());
        QVERIFY(form.PopupMenu1->isEmpty());
        QVERIFY(form.Timer1->isActive());
        QCOMPARE(form.Timer1->interval(), 500);

        auto *status = form.StatusBar1->findChild<QLabel *>();
        QVERIFY(status);
        QCOMPARE(status->text(),
                 QStringLiteral("Please select Serial COM port connected to device"));
        // The one panel spans the bar, whatever the width.
        form.resize(900, 500);
        // The slack of 40 pixels allows for margins: in a bar 900 wide the label has to be wider
        // than 860. It is awaited, as the layout follows the resize through the event loop.
        QTRY_VERIFY(status->width() > form.StatusBar1->width() - 40);
        QVERIFY(status->width() > status->fontMetrics().horizontalAdvance(status->text()));
    }

    void titleAndIconAsTheServerSeesThem() {
        QVERIFY2(qApp->nativeInterface<QNativeInterface::QX11Application>(),
                 "the window tests need the X server of the test command");
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *c = x11->connection();
        // The name is sent with its length, so the closing zero is left out: the array has 12
        // bytes and 11 of them are the name.
        const char utf8[] = "UTF8_STRING";
        const XcbReply<xcb_intern_atom_reply_t> utf8Atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, false, sizeof utf8 - 1, utf8), nullptr),
            &std::free);
        QVERIFY(utf8Atom);
        // The title is held as type UTF8_STRING, which is not among X11's predefined atoms and so
        // had to be asked for; ServerProperty() gives nothing for another type.
        QCOMPARE(ServerProperty(form, "_NET_WM_NAME", utf8Atom->atom),
                 QByteArray("Scrivet v" SCRIVET_VERSION "PR"));

        // What the task bar shows: the shipped picture among the icon's images.
        const QList<QImage> icons = NetWmIcons(form);
        QVERIFY2(!icons.isEmpty(), "the window has no _NET_WM_ICON");
        // The property can hold several sizes in any order, so the image is picked by its size and
        // not by its place.
        const auto small = std::find_if(icons.begin(), icons.end(), [](const QImage &image) {
            return image.size() == QSize(16, 16);
        });
        QVERIFY2(small != icons.end(), "_NET_WM_ICON has no 16 x 16 image");
        QCOMPARE(*small, ShippedIcon());
    }

    // The picture built into the program, for the main window and for every other window
    // (the confirm box checks it in its own test).
    void iconIsTheShippedPicture() {
        const QImage shipped = ShippedIcon();
        QCOMPARE(shipped.size(), QSize(16, 16));
        // Not a blank square: the check below would pass on a transparent icon otherwise.
        QVERIFY(shipped.pixel(0, 0) != shipped.pixel(8, 8) ||
                shipped.pixel(8, 8) != shipped.pixel(15, 15));
        QCOMPARE(Icon16(QApplication::windowIcon()), shipped);
        TForm1 form(NoPorts());
        // A window without an icon of its own reports the application's, so this would catch a
        // form that sets a different one.
        QCOMPARE(Icon16(form.windowIcon()), shipped);
    }

    // An installed program takes the icon theme's picture; the built-in one stands in
    // where no theme has it.
    void iconFromThemeWhenInstalled() {
        const QStringList paths = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        // The search paths and the theme name belong to the whole process. The guard puts them
        // back even when a failed check returns early, so the tests that follow see the usual
        // icons.
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(theme);
        });
        QTemporaryDir icons;
        QVERIFY(icons.isValid());
        // The directory is still empty, so the first comparison has to find the built-in picture.
        QIcon::setThemeSearchPaths({icons.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        QCOMPARE(Icon16(TScrivetApplication::ProgramIcon()), ShippedIcon());

        const QString apps = icons.path() + QStringLiteral("/hicolor/16x16/apps");
        QVERIFY(QDir().mkpath(apps));
        QFile index(icons.path() + QStringLiteral("/hicolor/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // Qt reads a theme's folders from its index.theme: the picture is looked for in 16x16/apps
        // because Directories lists it, and its section gives the size.
        index.write(
            "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n"
            "[16x16/apps]\nSize=16\nContext=Applications\nType=Threshold\n");
        index.close();
        QImage themed(16, 16, QImage::Format_ARGB32);
        // A plain colour unlike the shipped picture, so that the comparison shows which of the two
        // sources was used.
        themed.fill(QColor(0x12, 0x34, 0x56));
        QVERIFY(themed.save(apps + QStringLiteral("/org.scrivet.Scrivet.png")));
        QIcon::setThemeSearchPaths({icons.path()});  // forgets what was looked up before
        QCOMPARE(Icon16(TScrivetApplication::ProgramIcon()), themed);
    }

    // The window that show() maps is the one that stays: the page's render widget, which
    // needs a surface of another kind, is there before it, so Qt never destroys the window
    // to make it again under a new id (a close sent to the first one would be lost).
    void windowMadeOnce_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("main window") << false;
        QTest::newRow("earlier printout") << true;
    }
    void windowMadeOnce() {
        QFETCH(bool, earlier);
        std::unique_ptr<QWidget> window;
        TReportView *view = nullptr;
        if (earlier) {
            auto *printout =
                new TPrintoutWindow(QStringLiteral("earlier"), "Stored Codes\r\nP0420\r\n");
            // With the attribute on, closing the window would delete it while the unique_ptr still
            // owns it.
            printout->setAttribute(Qt::WA_DeleteOnClose, false);
            window.reset(printout);
            view = printout->reportView();
        } else {
            auto *form = new TForm1(NoPorts());
            window.reset(form);
            view = form->reportView();
        }
        // In place before show(), as the id changes are sent as events and one that comes before
        // the filter is not counted.
        TWinIdChanges changes(window.get());
        window->show();
        const WId shown = window->winId();
        QVERIFY(shown != 0);
        // The first creation of the native window is itself an id change, so counting starts only
        // now that the window has its id.
        changes.count = 0;
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(WaitIdle(view, 30000));
        // A page that was never set would leave nothing to cause a remake, and the checks below
        // would pass without having tested it.
        QVERIFY(!view->ShownPage().isEmpty());
        // A remake comes in the turns of the event loop after the page is set.
        QTest::qWait(300);
        QCOMPARE(changes.count, 0);
        // Checked beside the count: the count shows a window that was remade on the way, the id
        // shows that the first one is still there at the end.
        QCOMPARE(window->winId(), shown);
    }

    // Root has the sandbox turned off by the program, unless it was configured already;
    // any other user's environment is left as it is.
    void sandboxOffOnlyForRoot_data() {
        QTest::addColumn<unsigned>("euid");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<bool>("turnsOff");
        QTest::newRow("root") << 0u << QStringList{} << true;
        // --no-sandboxes only begins like --no-sandbox, so this row fails if the flags are
        // searched for a piece of text and not for a whole flag.
        QTest::newRow("root, other engine flags")
            << 0u << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandboxes"_s}
            << true;
        QTest::newRow("root, sandbox disabled")
            << 0u << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX=1"_s} << false;
        // The engine takes the variable set to anything, even 0 or nothing, as disabled.
        QTest::newRow("root, variable 0")
            << 0u << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX=0"_s} << false;
        QTest::newRow("root, variable empty")
            << 0u << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX="_s} << false;
        QTest::newRow("root, --no-sandbox among the flags")
            << 0u << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox"_s}
            << false;
        QTest::newRow("user") << 1000u << QStringList{} << false;
        QTest::newRow("user, sandbox disabled")
            << 1000u << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX=1"_s} << false;
        QTest::newRow("nobody") << 65534u << QStringList{} << false;
    }
    void sandboxOffOnlyForRoot() {
        QFETCH(unsigned, euid);
        QFETCH(QStringList, variables);
        QFETCH(bool, turnsOff);
        // Starts out empty, so the result depends on the row and not on the machine. The user id
        // is an argument as well, which lets the rows for root run under any user.
        QProcessEnvironment env;
        env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        // The first part is the name, and all after the first = is the value, so a further = in it
        // is kept. "QTWEBENGINE_DISABLE_SANDBOX=" gives an empty value, but the variable still
        // counts as set.
        for (const QString &variable : std::as_const(variables))
            env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(TScrivetApplication::TurnsSandboxOff(euid, env), turnsOff);
    }

    // Qt's shader disk cache is off unless the user set it one way or the other.
    void shaderCacheOff_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("turnsOff");
        QTest::newRow("nothing set") << QString() << true;
        QTest::newRow("cache on by choice") << u"QT_DISABLE_SHADER_DISK_CACHE=0"_s << false;
        QTest::newRow("cache off by choice") << u"QT_DISABLE_SHADER_DISK_CACHE=1"_s << false;
        // The pipeline cache has variables of its own; setting one of them is a choice too, so it
        // has to be respected like the setting of the shader cache above.
        QTest::newRow("pipeline cache disabled") << u"QSG_RHI_DISABLE_DISK_CACHE=1"_s << false;
        QTest::newRow("pipeline cache saved") << u"QSG_RHI_PIPELINE_CACHE_SAVE=/tmp/p"_s << false;
        QTest::newRow("pipeline cache loaded") << u"QSG_RHI_PIPELINE_CACHE_LOAD=/tmp/p"_s << false;
    }
    void shaderCacheOff() {
        QFETCH(QString, variable);
        QFETCH(bool, turnsOff);
        QProcessEnvironment env;
        env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        // The row with nothing set has an empty string, for which no variable may be inserted.
        if (!variable.isEmpty())
            env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(TScrivetApplication::TurnsShaderCacheOff(env), turnsOff);
    }

    // The program as it is started, with no sandbox setting in its environment: for root
    // it turns the sandbox off, says so in one line and shows its window; for any other
    // user it says nothing of the sort.
    void startsWithoutSandboxSetting() {
        const TProgramRun run = RunProgram(WithoutSandboxSettings());
        const QByteArray note = TScrivetApplication::kSandboxOffNote;
        if (::geteuid() == 0) {
            QVERIFY2(run.shown, run.errorLines.join('\n').constData());
            QVERIFY(run.closed);
            // count() compares whole elements, so the note has to stand alone on its line and
            // appear exactly once.
            QCOMPARE(run.errorLines.count(note), 1);
            // The engine's own note would repeat it.
            QVERIFY(!run.errorLines.contains("Sandboxing disabled by user."));
        } else {
            // Only the absence of the note is checked for other users; whether a window came up is
            // not asked here.
            QCOMPARE(run.errorLines.count(note), 0);
        }
    }

    // A start writes no dump of the engine's set-up on the terminal, unless the user's
    // logging rules ask for it; the engine's warnings and errors stay on.
    void quietStart_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("dump");
        // QString() is null and stands for no rules at all; the test inserts the variable only for
        // rows that are not null.
        QTest::newRow("no rules") << QString() << false;
        QTest::newRow("rules of another category") << u"qt.qpa.*=false"_s << false;
        QTest::newRow("rules that ask for it") << u"qt.webenginecontext.info=true"_s << true;
        QTest::newRow("rules that ask for all") << u"*.info=true"_s << true;
    }
    void quietStart() {
        QFETCH(QString, rules);
        QFETCH(bool, dump);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program inherits this process's environment, so rules given to the suite are taken
        // out first; otherwise they would decide the outcome in place of the row.
        env.remove(u"QT_LOGGING_RULES"_s);
        if (!rules.isNull())
            env.insert(u"QT_LOGGING_RULES"_s, rules);
        const TProgramRun run = RunProgram(env);
        QVERIFY2(run.shown, run.errorLines.join('\n').constData());
        QVERIFY(run.closed);
        // Any line that names the category counts as a dump, so the check does not depend on the
        // wording of the engine's messages.
        const bool dumped = std::any_of(
            run.errorLines.begin(), run.errorLines.end(),
            [](const QByteArray &line) { return line.contains("qt.webenginecontext"); });
        QCOMPARE(dumped, dump);
        // This process has the program's rules too, unless the suite was given its own.
        if (rules.isNull() && qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
            // A category object created here takes on the filter rules in force in this process,
            // so it can be asked by name without the engine logging anything.
            const QLoggingCategory engine("qt.webenginecontext");
            QVERIFY(!engine.isInfoEnabled());
            QVERIFY(engine.isWarningEnabled() && engine.isCriticalEnabled());
        }
    }

    void viewFollowsResizes() {
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        QTRY_VERIFY(ViewFillsPanel(form));
        // bottom() is the last pixel row inside the toolbar: a bar of height 30 at the top has
        // bottom() 29, and the panel starts at 30.
        QCOMPARE(form.Panel1->y(), form.ToolBar1->geometry().bottom() + 1);
        // Goes down and up again, so a view that only grows or only shrinks with its panel is
        // caught. The geometry follows through the event loop, hence the repeated tries.
        for (const QSize size : {QSize(800, 600), QSize(320, 200), QSize(1200, 900)}) {
            form.resize(size);
            QTRY_VERIFY(ViewFillsPanel(form));
        }
        form.showMaximized();
        QTRY_VERIFY(ViewFillsPanel(form));
        form.showNormal();
        QTRY_VERIFY(ViewFillsPanel(form));
    }

    // Made as small as it goes, the window keeps its three buttons whole in the toolbar,
    // the port button with a usual connected caption, and the status text whole beside
    // the zoom.
    void minimumSize() {
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        // The long caption and a zoom of three digits are set before the window is shrunk, so the
        // minimum size is tested with wide contents in both bars.
        form.ToolButton6->setText(QStringLiteral("/dev/ttyUSB0 Connected OK"));
        form.reportView()->SetZoomPercent(500);
        // Asks for less than the window allows; Qt holds it at its minimum size, which is what the
        // next line waits for.
        form.resize(76, 47);
        QTRY_COMPARE(form.size(), form.minimumSize());
        QVERIFY(form.width() < 640 && form.height() < 480);
        // Gives the toolbar's layout time to settle, since a button that does not fit is hidden
        // only when the layout runs, and a check made too early could miss it.
        QTest::qWait(100);
        // Qt's own button for the actions that do not fit, found by the name Qt gives it. It may
        // be absent, and that counts as no overflow.
        const auto *overflow = form.ToolBar1->findChild<QWidget *>(u"qt_toolbar_ext_button"_s);
        QVERIFY(!overflow || !overflow->isVisible());
        for (const QToolButton *button : {form.ToolButton2, form.ToolButton4, form.ToolButton6}) {
            QVERIFY2(button->isVisible(), qPrintable(button->text()));
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            // right() is the last pixel column of the button, so below the toolbar's width means
            // the button ends inside it.
            QVERIFY(button->geometry().right() < form.ToolBar1->width());
        }
        for (const char *name : {"StatusPanel1", "StatusZoom"}) {
            const auto *label = form.StatusBar1->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(label && label->isVisible(), name);
            QVERIFY2(label->width() >= label->sizeHint().width(), name);
        }
        QCOMPARE(form.StatusZoom->text(), u"500 %"_s);
    }

    void startPageAndDestroy() {
        // QPointer turns null when its object is destroyed, so after the block it shows that the
        // form took its view along.
        QPointer<TReportView> view;
        {
            TForm1 form(NoPorts());
            form.show();
            view = form.reportView();
            QVERIFY(view);
            QVERIFY(WaitIdle(view, 15000));
            const QVariant text = Evaluate(view, QStringLiteral("document.body.innerText"));
            // Checked first, because the text of an invalid result is empty as well, and a script
            // that failed would pass for an empty page.
            QVERIFY(text.isValid());
            QCOMPARE(text.toString(), QString());
            QVERIFY(form.reportHtml().isEmpty());
        }
        QVERIFY(!view);
    }

    void confirmBoxCloses_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("OK") << 2;
        QTest::newRow("close button") << 3;
    }
    void confirmBoxCloses() {
        QFETCH(int, how);
        // Ticks go on behind the box.
        QTimer ticker;
        int ticks = 0;
        // The box blocks its caller in a nested event loop; the count shows that the program's
        // timers are still served there.
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(50);
        SeenBox seen;
        WhenBoxOpens(seen, [how, &ticks](QMessageBox *box) {
            // Holds the box open for 400 ms, in which the 50 ms ticker can fire about 8 times; 4
            // are asked for, to allow for a slow machine. The box is the timer's context, so
            // nothing happens if it is gone by then.
            QTimer::singleShot(400, box, [how, box, &ticks] {
                QVERIFY(ticks >= 4);
                switch (how) {
                    case 0:
                        QTest::keyClick(box, Qt::Key_Return);
                        break;
                    case 1:
                        QTest::keyClick(box, Qt::Key_Escape);
                        break;
                    case 2:
                        box->buttons().first()->click();
                        break;
                    case 3:
                        box->close();
                        break;
                }
            });
        });
        QElapsedTimer clock;
        clock.start();
        // Returns only once the box is closed, so seen is filled when the comparisons below run.
        ShowConfirmBox(QStringLiteral("Please check COM port."));
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(seen.title, QStringLiteral("Confirm"));
        QCOMPARE(seen.text, QStringLiteral("Please check COM port."));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, 1);
        QCOMPARE(seen.windowIcon, ShippedIcon());
    }

    void printWithEmptyReport() {
        TForm1 form(NoPorts());
        form.show();
        SeenBox seen;
        // accept() closes the box and thereby lets the click below return.
        WhenBoxOpens(seen, [](QMessageBox *box) { box->accept(); });
        form.ToolButton2->click();
        QCOMPARE(seen.text, QStringLiteral("Please check empty data."));
        QCOMPARE(seen.title, QStringLiteral("Confirm"));
    }

    void errorBoxAndGoOn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        // The first three rows differ in the last character of the message: 'e' (0x65) sorts after
        // the period (0x2E) and gets one added, a period stays as it is, and ')' (0x29) sorts
        // before it and gets none.
        QTest::newRow("letter gets a period") << 0 << QStringLiteral("Disk gone.");
        QTest::newRow("period kept") << 1 << QStringLiteral("Disk gone.");
        QTest::newRow("bracket below period") << 2 << QStringLiteral("Disk gone (x)");
        // The text of bad_alloc itself depends on the C++ library, so the box is expected to show
        // a fixed text.
        QTest::newRow("out of memory") << 3 << QStringLiteral("Out of memory.");
    }
    void errorBoxAndGoOn() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        TForm1 form(NoPorts());
        form.show();
        SeenBox seen;
        WhenBoxOpens(seen, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        bool after = false;
        // Thrown from a handler called by the event loop and not caught here, so the application
        // has to take the exception where it delivers events.
        QTimer::singleShot(0, &form, [kind] {
            switch (kind) {
                case 0:
                    throw std::runtime_error("Disk gone");
                case 1:
                    throw std::runtime_error("Disk gone.");
                case 2:
                    throw std::runtime_error("Disk gone (x)");
                default:
                    throw std::bad_alloc();
            }
        });
        // Shows that the event loop goes on delivering timers after the exception.
        QTimer::singleShot(50, &form, [&after] { after = true; });
        QTRY_VERIFY(after);
        // The second timer and the box can come in either order, so the title is awaited too.
        QTRY_COMPARE(seen.title, QStringLiteral("Scrivet"));
        QCOMPARE(seen.text, shown);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // The error ends only the handler that threw: the window stays open and its timer keeps
        // running.
        QVERIFY(form.isVisible());
        QVERIFY(form.Timer1->isActive());
    }
};

SCRIVET_APPTEST_MAIN(TestWindow)
#include "tst_window.moc"
