// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include <dirent.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PortList.h"
#include "SkipOrFail.h"

namespace {

// A throw-away sysfs tree under <tmp>/sys.
class SysTree {
public:
    // AddTty makes its folder with a plain mkdir, which creates one level only, so class/tty has
    // to be there first.
    SysTree() { QDir().mkpath(Sys() + QStringLiteral("/class/tty")); }

    // The root is a folder inside the temporary one, which leaves room for files that are in the
    // throw-away area yet outside the root; describesUsbDevices puts one there.
    QString Sys() const { return m_tmp.path() + QStringLiteral("/sys"); }
    QString Path(const QString &relative) const { return Sys() + u'/' + relative; }

    // A class/tty entry as a plain directory with a device link (to target, which may
    // dangle) and, unless null, a type attribute.
    void AddTty(const QByteArray &name, const QByteArray &type = {},
                const QByteArray &target = "../../../devices/platform/port") {
        // The name is appended as raw bytes after the folder is encoded, so it reaches the file
        // system exactly as the test wrote it.
        const QByteArray dir = QFile::encodeName(Path(QStringLiteral("class/tty/"))) + name;
        // A QVERIFY that fails here marks the test as failed but returns from this helper only;
        // the calling test goes on.
        QVERIFY(::mkdir(dir.constData(), 0755) == 0);
        // symlink stores the target without checking it. It is resolved from the entry's own
        // folder, so "../../../" leads from sys/class/tty/NAME back up to sys. No test creates the
        // default target, so such a link dangles.
        QVERIFY(::symlink(target.constData(), QByteArray(dir + "/device").constData()) == 0);
        // Null and empty differ here: {} leaves the attribute out, while "" writes an empty type
        // file, as listsDevicePortsOnly does for ttyS3.
        if (!type.isNull())
            Write(QFile::decodeName(dir + "/type"), type);
    }
    void Mkdir(const QString &relative) { QVERIFY(QDir().mkpath(Path(relative))); }
    // The target is stored as given and read relative to the folder that holds the link, so
    // "../../devices/x" in class/tty means sys/devices/x.
    void Link(const QString &target, const QString &relative) {
        QVERIFY(QFile::link(target, Path(relative)));
    }
    // A path that starts with "/" is used as it stands, which AddTty relies on and which lets a
    // test write outside the root; any other is taken from the root. The file is closed on return,
    // so the lister can read the data at once.
    void Write(const QString &file, const QByteArray &data) {
        QFile f(file.startsWith(u'/') ? file : Path(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Removes the whole tree when the SysTree goes out of scope. It is public because tests change
    // the mode of this folder and write files beside the root.
    QTemporaryDir m_tmp;
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once per row of that
// table. The tests share no members: each builds the tree it needs, so they can run alone or in
// any order.
class TestPortList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A name is quoted when it holds a byte up to 32, a comma or a double quote; an inner double
    // quote is doubled. Other bytes stay plain, so the usual device paths read unchanged.
    void joinQuoting_data() {
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("no ports") << QByteArrayList{} << QByteArray("");
        // A single empty name needs the quotes, or its text would be the same as that of no ports.
        // With two empty names the comma already tells them apart from none.
        QTest::newRow("one empty name") << QByteArrayList{""} << QByteArray("\"\"");
        QTest::newRow("two empty names") << QByteArrayList{"", ""} << QByteArray(",");
        QTest::newRow("empty name last") << QByteArrayList{"a", ""} << QByteArray("a,");
        QTest::newRow("plain") << QByteArrayList{"/dev/ttyS0", "/dev/ttyUSB0"}
                               << QByteArray("/dev/ttyS0,/dev/ttyUSB0");
        QTest::newRow("blank") << QByteArrayList{"/dev/my port", "b"}
                               << QByteArray("\"/dev/my port\",b");
        // The lengths are given because a QByteArray made from a bare literal would end at the
        // zero byte. The five bytes are quote, a, zero, b, quote.
        QTest::newRow("byte 0") << QByteArrayList{QByteArray("a\0b", 3)}
                                << QByteArray("\"a\0b\"", 5);
        QTest::newRow("byte 1") << QByteArrayList{"a\x01"} << QByteArray("\"a\x01\"");
        QTest::newRow("tab") << QByteArrayList{"a\tb"} << QByteArray("\"a\tb\"");
        QTest::newRow("newline") << QByteArrayList{"a\n"} << QByteArray("\"a\n\"");
        QTest::newRow("byte 31") << QByteArrayList{"\x1f"} << QByteArray("\"\x1f\"");
        // Marks the upper edge of the quoted range: 31 and the blank (32) are quoted, 33 is not.
        QTest::newRow("byte 33 is plain") << QByteArrayList{"a!b"} << QByteArray("a!b");
        QTest::newRow("DEL is plain") << QByteArrayList{"a\x7f"} << QByteArray("a\x7f");
        // The last byte, 0xff, never occurs in UTF-8: names are handled as bytes and must not pass
        // through a text conversion that would replace it.
        QTest::newRow("8-bit is plain")
            << QByteArrayList{"tty\xc3\xa9\xff"} << QByteArray("tty\xc3\xa9\xff");
        QTest::newRow("ampersand is plain") << QByteArrayList{"a&b"} << QByteArray("a&b");
        QTest::newRow("inner quote") << QByteArrayList{"a\"b"} << QByteArray("\"a\"\"b\"");
        // Each of the two quotes is doubled, which makes four, and the enclosing pair makes six.
        QTest::newRow("only quotes") << QByteArrayList{"\"\""} << QByteArray("\"\"\"\"\"\"");
        QTest::newRow("comma") << QByteArrayList{"a,b", "c"} << QByteArray("\"a,b\",c");
        QTest::newRow("single quote is plain") << QByteArrayList{"a'b"} << QByteArray("a'b");
    }
    void joinQuoting() {
        QFETCH(QByteArrayList, names);
        QFETCH(QByteArray, text);
        // Compared as exact text, not just by the way back, since a join that quoted every name
        // would also split correctly.
        QCOMPARE(JoinPortList(names), text);
        // And back: every name as it was, commas and quotes included.
        QCOMPARE(SplitPortList(text), names);
    }

    // Texts the list never makes are read as they stand.
    void splitOddText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArrayList>("names");
        // A quote opens a quoted part only as the first byte of a name; later in a plain name it
        // is an ordinary byte.
        QTest::newRow("a quote inside a plain name")
            << QByteArray("a\"b,c") << QByteArrayList{"a\"b", "c"};
        // Without a closing quote the quoted part runs to the end of the text, so the comma in
        // "a,b" belongs to the name.
        QTest::newRow("a quote left open") << QByteArray("x,\"a,b") << QByteArrayList{"x", "a,b"};
        // The open quote starts a name even though nothing follows, so the result is one empty
        // name and not an empty list.
        QTest::newRow("a lone quote") << QByteArray("\"") << QByteArrayList{""};
        // The closing quote ends the quoting, not the name: "a b" and the c behind it join to "a
        // bc", and the next comma separates again.
        QTest::newRow("text after the closing quote")
            << QByteArray("\"a b\"c,d") << QByteArrayList{"a bc", "d"};
        // Blanks after a comma are not skipped. The name starts with the blank, so the quotes are
        // no longer at its start and stay part of it.
        QTest::newRow("a quote after a blank")
            << QByteArray("a, \"b\"") << QByteArrayList{"a", " \"b\""};
    }
    void splitOddText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArrayList, names);
        QCOMPARE(SplitPortList(text), names);
    }

    // Runs of digits compare by their value and everything else byte by byte; names that are equal
    // by value fall back to their bytes.
    void naturalOrder_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("2 < 10") << QByteArray("/dev/ttyUSB2") << QByteArray("/dev/ttyUSB10")
                                << true;
        QTest::newRow("10 > 2") << QByteArray("/dev/ttyUSB10") << QByteArray("/dev/ttyUSB2")
                                << false;
        QTest::newRow("9 < 10 at the end") << QByteArray("ttyS9") << QByteArray("ttyS10") << true;
        QTest::newRow("equal") << QByteArray("ttyS1") << QByteArray("ttyS1") << false;
        QTest::newRow("letters first") << QByteArray("ttyACM9") << QByteArray("ttyS0") << true;
        QTest::newRow("prefix first") << QByteArray("ttyS1") << QByteArray("ttyS1a") << true;
        QTest::newRow("later runs") << QByteArray("a2b9") << QByteArray("a2b10") << true;
        // 3 < 20 settles it at the first run; the later b1 against b0, which would say the
        // opposite, is not looked at.
        QTest::newRow("first run decides") << QByteArray("a3b1") << QByteArray("a20b0") << true;
        QTest::newRow("leading zeros by value") << QByteArray("a007") << QByteArray("a10") << true;
        // Both runs have the value 1, so the bytes decide: "0" comes before "1". Without this
        // tie-break two different names would count as equal and their order in the list would be
        // left to chance.
        QTest::newRow("same value, bytes decide") << QByteArray("a01") << QByteArray("a1") << true;
        QTest::newRow("same value, reversed") << QByteArray("a1") << QByteArray("a01") << false;
        QTest::newRow("zero") << QByteArray("a0") << QByteArray("a00") << true;
        // Runs of digits may be longer than any built-in integer holds, so converting them to a
        // number would overflow and give a wrong order.
        QTest::newRow("beyond 64 bits")
            << QByteArray("a99999999999999999999") << QByteArray("a100000000000000000000") << true;
        QTest::newRow("digit before letter") << QByteArray("tty0") << QByteArray("ttyA") << true;
        // The bytes must compare as unsigned: 0xc3 is 195, above "z" at 122, but as a signed char
        // it would be -61 and sort first.
        QTest::newRow("8-bit after ASCII")
            << QByteArray("tty\xc3\xa9") << QByteArray("ttyz") << false;
    }
    void naturalOrder() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, less);
        QCOMPARE(NaturalLess(a, b), less);
    }

    // The order must be a strict weak order, or std::sort would scramble the menu.
    void naturalOrderSortsConsistently() {
        const QByteArrayList sorted{
            "/dev/ttyACM0", "/dev/ttyACM2",  "/dev/ttyACM10", "/dev/ttyS0",    "/dev/ttyS01",
            "/dev/ttyS1",   "/dev/ttyS9",    "/dev/ttyS10",   "/dev/ttyS10a",  "/dev/ttyUSB1",
            "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyUSB11", "/dev/ttyUSB100"};
        // All names differ and the order ranks equal values such as 01 and 1 by their bytes, so
        // there is just one correct result, whatever order the sort starts from.
        QByteArrayList shuffled = sorted;
        for (int round = 0; round < 20; ++round) {
            // The global generator is seeded anew in each run, so the starting orders differ from
            // one run to the next.
            std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
            std::sort(shuffled.begin(), shuffled.end(), NaturalLess);
            QCOMPARE(shuffled, sorted);
        }
    }

    void listsDevicePortsOnly() {
        SysTree tree;
        tree.AddTty("ttyS0", "4\n");
        tree.AddTty("ttyS1", "0\n");  // serial-core placeholder
        // Only a type that reads as the number 0 drops a port. Text that is no number, or an empty
        // file, keeps it, so ttyS2 and ttyS3 are in the expected list.
        tree.AddTty("ttyS2", "garbage\n");
        tree.AddTty("ttyS3", "");
        // Blanks around the number do not hide the 0: ttyS4 is left out like ttyS1.
        tree.AddTty("ttyS4", " 0 \n");
        // Added as 10, 2, 1, so neither the order of creation nor a plain byte order gives the
        // expected 1, 2, 10.
        tree.AddTty("ttyUSB10");
        tree.AddTty("ttyUSB2");
        tree.AddTty("ttyUSB1");
        tree.AddTty("ttyACM0", {}, "../../../devices/gone");  // dangling link still counts
        tree.Mkdir(QStringLiteral("class/tty/tty0"));         // a console: no device
        tree.Mkdir(QStringLiteral("class/tty/ptmx"));
        // A type other than 0 is not enough: ptmx has no device link and stays out.
        tree.Write(QStringLiteral("class/tty/ptmx/type"), "4\n");
        tree.Link(QStringLiteral("../../devices/virtual/tty/nowhere"),
                  QStringLiteral("class/tty/ttyGone"));  // a dangling class entry
        tree.Write(QStringLiteral("class/tty/stray"), "file");
        tree.Mkdir(QStringLiteral("devices/virtual/tty/tty1"));
        tree.Link(QStringLiteral("../../devices/virtual/tty/tty1"),
                  QStringLiteral("class/tty/tty1"));

        // The kernel's own layout: class/tty/NAME links to the device's tty directory,
        // which holds the device link and the type.
        tree.Mkdir(QStringLiteral("devices/pnp0/00:00/tty/ttyS5"));
        // Starting from the ttyS5 folder, three steps up lead to pnp0, and 00:00 below it is the
        // device that holds the tty folder.
        tree.Link(QStringLiteral("../../../00:00"),
                  QStringLiteral("devices/pnp0/00:00/tty/ttyS5/device"));
        tree.Write(QStringLiteral("devices/pnp0/00:00/tty/ttyS5/type"), "4\n");
        tree.Link(QStringLiteral("../../devices/pnp0/00:00/tty/ttyS5"),
                  QStringLiteral("class/tty/ttyS5"));
        // The same layout with type 0: the placeholder must be recognised through the class link
        // too, not only in a plain folder.
        tree.Mkdir(QStringLiteral("devices/pnp0/00:01/tty/ttyS6"));
        tree.Link(QStringLiteral("../../../00:01"),
                  QStringLiteral("devices/pnp0/00:01/tty/ttyS6/device"));
        tree.Write(QStringLiteral("devices/pnp0/00:01/tty/ttyS6/type"), "0\n");
        tree.Link(QStringLiteral("../../devices/pnp0/00:01/tty/ttyS6"),
                  QStringLiteral("class/tty/ttyS6"));

        const TSysfsPortLister lister(tree.Sys(), QStringLiteral("/dev"));
        QCOMPARE(lister.ListSerialPorts(),
                 QByteArray("/dev/ttyACM0,/dev/ttyS0,/dev/ttyS2,/dev/ttyS3,/dev/ttyS5,"
                            "/dev/ttyUSB1,/dev/ttyUSB2,/dev/ttyUSB10"));
        // Stable while the ports are.
        QCOMPARE(lister.ListSerialPorts(), lister.ListSerialPorts());
    }

    void oddNamesAndDevDir() {
        SysTree tree;
        tree.AddTty("serial!by-id!usb 1");  // "!" stands for "/"
        tree.AddTty("quote\"d");
        tree.AddTty("a,b");
        tree.AddTty("r&d");
        tree.AddTty("t\xc3\xbcr");
        // The blank is in the device folder, so every full path needs quotes, even that of r&d.
        // Nothing is created under this folder: the names come from the sysfs tree alone.
        const TSysfsPortLister lister(tree.Sys(), QStringLiteral("/tmp/d ev"));
        QCOMPARE(lister.ListSerialPorts(),
                 QByteArray("\"/tmp/d ev/a,b\",\"/tmp/d ev/quote\"\"d\",\"/tmp/d ev/r&d\","
                            "\"/tmp/d ev/serial/by-id/usb 1\",\"/tmp/d ev/t\xc3\xbcr\""));
        const TSysfsPortLister plain(tree.Sys(), QStringLiteral("/dev"));
        // PortNames gives the names bare, with the quotes and commas they really have; quoting is
        // added only when ListSerialPorts joins them.
        QCOMPARE(plain.PortNames(), (QByteArrayList{"/dev/a,b", "/dev/quote\"d", "/dev/r&d",
                                                    "/dev/serial/by-id/usb 1", "/dev/t\xc3\xbcr"}));
        QCOMPARE(plain.ListSerialPorts(),
                 QByteArray("\"/dev/a,b\",\"/dev/quote\"\"d\",/dev/r&d,\"/dev/serial/by-id/usb 1\","
                            "/dev/t\xc3\xbcr"));
    }

    void missingRoot() {
        QTemporaryDir tmp;
        QCOMPARE(TSysfsPortLister(tmp.path() + QStringLiteral("/nothing")).ListSerialPorts(),
                 QByteArray());
        QCOMPARE(TSysfsPortLister(tmp.path()).ListSerialPorts(), QByteArray());  // no class/tty
        // Here class/tty exists but is a regular file, which must give an empty list just as a
        // missing folder does.
        QVERIFY(QDir().mkpath(tmp.path() + QStringLiteral("/f/class")));
        QFile file(tmp.path() + QStringLiteral("/f/class/tty"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(TSysfsPortLister(tmp.path() + QStringLiteral("/f")).ListSerialPorts(),
                 QByteArray());

        SysTree empty;
        QCOMPARE(TSysfsPortLister(empty.Sys()).ListSerialPorts(), QByteArray());
    }

    // A class folder the lister may not read lists nothing. Root reads any folder: as root
    // the listing runs with the file rights of nobody (for this thread only), the tree open
    // to others down to the folder.
    void unreadableRoot() {
        SysTree locked;
        locked.AddTty("ttyUSB0");
        // QTemporaryDir makes its folder accessible to the owner only. Without this, nobody would
        // be stopped here already, and the test would not reach the locked class folder.
        QVERIFY(::chmod(QFile::encodeName(locked.m_tmp.path()).constData(), 0755) == 0);
        const QByteArray classDir = QFile::encodeName(locked.Path(QStringLiteral("class/tty")));
        QVERIFY(::chmod(classDir.constData(), 0) == 0);
        const bool asNobody = ::geteuid() == 0;
        // On Linux, moving the file system user ID from 0 to another value also takes away root's
        // power to override file permissions; setting it back to 0 returns it.
        if (asNobody)
            ::setfsuid(65534);
        // Tries the folder directly, under the same rights as the lister. If this opens it, the
        // permissions have no effect here and an empty list could not be expected.
        DIR *opened = ::opendir(classDir.constData());
        const bool stillReadable = opened != nullptr;
        if (opened)
            ::closedir(opened);
        // The result is only stored here. A failing QCOMPARE returns at once, which would leave
        // the thread with the rights of nobody and the folder locked, so the comparison waits
        // until both are restored.
        const QByteArray listed = TSysfsPortLister(locked.Sys()).ListSerialPorts();
        // The rights come back before the chmod, since nobody may not change the mode of a folder
        // that root owns.
        if (asNobody)
            ::setfsuid(0);
        ::chmod(classDir.constData(), 0755);
        if (stillReadable)
            SCRIVET_SKIP_OR_FAIL("running with rights that ignore permissions");
        QCOMPARE(listed, QByteArray());
    }

    // On this machine's own /sys, what the lister lists must be what plain lookups along
    // each class link find, scan after scan (the temporary trees here are no sysfs).
    void sysfsListsAsLookedUp() {
        // A folder that does not exist counts as empty for QDir, so the check below covers both
        // cases.
        const QString classDir = QStringLiteral("/sys/class/tty");
        if (QDir(classDir).isEmpty())
            QSKIP("no /sys/class/tty here");
        // Applies the listing rules a second time with ordinary Qt and POSIX calls and ends in the
        // same text form, so that the two results can be compared as a whole.
        const auto lookedUp = [&classDir] {
            QByteArrayList names;
            for (const QString &name :
                 QDir(classDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                const QString entry = classDir + u'/' + name;
                // Plain files in the class folder are no ports, and links into /devices/virtual/
                // lead to ttys without hardware, such as consoles.
                if (QFileInfo(entry).isFile() ||
                    QFileInfo(entry).symLinkTarget().contains(QStringLiteral("/devices/virtual/")))
                    continue;
                QFile type(entry + QStringLiteral("/type"));
                // toInt returns 0 for unreadable text as well, so the flag is needed to tell a
                // real 0 from garbage. The && chain runs from left to right, so the flag is set
                // before it is tested.
                bool numeric = false;
                if (type.open(QIODevice::ReadOnly) &&
                    type.readAll().trimmed().toInt(&numeric) == 0 && numeric)
                    continue;
                struct stat st {};
                // lstat looks at the link itself, so a device link whose target is gone still
                // counts, as in listsDevicePortsOnly.
                if (::lstat(QFile::encodeName(entry + QStringLiteral("/device")).constData(),
                            &st) == 0)
                    names.append("/dev/" + QFile::encodeName(name).replace('!', '/'));
            }
            std::sort(names.begin(), names.end(), NaturalLess);
            return JoinPortList(names);
        };
        // Built with the defaults, which therefore have to mean /sys and /dev: the lookups above
        // use these paths.
        const TSysfsPortLister lister;
        QHash<QByteArray, QByteArray> entries;
        for (int scan = 0; scan < 5; ++scan) {
            const QByteArray listed = lister.ListSerialPorts();
            // A port may come or go between the two reads: then the next scan agrees.
            if (listed != lookedUp())
                QCOMPARE(lister.ListSerialPorts(), lookedUp());
            // A port that stays keeps its entry, however often it is asked for.
            for (const QByteArray &name : lister.PortNames()) {
                const QByteArray entry = lister.PortEntry(name);
                QVERIFY2(!entry.isEmpty(), name.constData());
                // On the first sighting the fallback is the entry itself and the comparison holds
                // trivially; from the second scan on it is checked against the stored one.
                QCOMPARE(entries.value(name, entry), entry);
                entries.insert(name, entry);
            }
        }
    }

    // A device back under its old name has a new entry; a port that stays keeps its own.
    void entryTellsDevicesApart() {
        SysTree tree;
        tree.AddTty("ttyACM0");
        tree.AddTty("ttyS0", "4");
        const TSysfsPortLister lister(tree.Sys(), QStringLiteral("/dev"));
        // An entry is opaque to this test: it only has to be non-empty, the same while the device
        // stays and different for another device.
        const QByteArray first = lister.PortEntry("/dev/ttyACM0");
        QVERIFY(!first.isEmpty());
        QCOMPARE(lister.PortEntry("/dev/ttyACM0"), first);
        const QByteArray serial = lister.PortEntry("/dev/ttyS0");
        // Both device links carry the same target text, so that text alone cannot serve as the
        // entry.
        QVERIFY(!serial.isEmpty() && serial != first);
        // An unknown port, the bare folder, a path in another folder, a name without a folder and
        // an empty name all have no entry.
        for (const QByteArray &none :
             {QByteArray("/dev/ttyACM1"), QByteArray("/dev/"), QByteArray("/tmp/ttyACM0"),
              QByteArray("COM1"), QByteArray()})
            QCOMPARE(lister.PortEntry(none), QByteArray());
        // Quoted as the list quotes it, a name finds its entry.
        tree.AddTty("my port");
        QCOMPARE(lister.PortEntry("\"/dev/my port\""), lister.PortEntry("/dev/my port"));
        QVERIFY(!lister.PortEntry("/dev/my port").isEmpty());

        // Unplugged and plugged again: the old folder is kept aside, as sysfs never hands
        // out an old inode number again.
        const QString entry = tree.Path(QStringLiteral("class/tty/ttyACM0"));
        // The new place is outside class/tty, so to the lister the port is gone and its entry
        // becomes empty.
        QVERIFY(QDir().rename(entry, tree.Path(QStringLiteral("gone"))));
        QCOMPARE(lister.PortEntry("/dev/ttyACM0"), QByteArray());
        tree.AddTty("ttyACM0");
        const QByteArray second = lister.PortEntry("/dev/ttyACM0");
        // Name and link target are the same as before, and still the entry must differ: this is
        // how a caller notices that another device took the name.
        QVERIFY(!second.isEmpty() && second != first);
        QCOMPARE(lister.PortEntry("/dev/ttyS0"), serial);
    }

    void describesUsbDevices() {
        SysTree tree;
        // A USB adapter: the strings sit on the USB device, two levels above the tty's
        // device (interface, then usb-serial port); the root hub above has strings too.
        const QString hub = QStringLiteral("devices/pci0000:00/usb1");
        const QString dev = hub + QStringLiteral("/1-1");
        const QString port = dev + QStringLiteral("/1-1:1.0/ttyUSB0");
        tree.Mkdir(port + QStringLiteral("/tty/ttyUSB0"));
        // These strings must not show up in any description: the search goes upwards from the
        // tty's device and has to stop at the nearest folder with strings, here 1-1.
        tree.Write(hub + QStringLiteral("/manufacturer"), "Linux 6.1.0 xhci-hcd\n");
        tree.Write(hub + QStringLiteral("/product"), "xHCI Host Controller\n");
        tree.Write(dev + QStringLiteral("/manufacturer"), "FTDI\n");
        tree.Write(dev + QStringLiteral("/product"), "FT232R USB UART\n");
        tree.Write(dev + QStringLiteral("/serial"), "A50285BI\n");
        // From the ttyUSB0 folder below tty, three steps up lead to the interface 1-1:1.0, and
        // ttyUSB0 below it is the usb-serial port.
        tree.Link(QStringLiteral("../../../ttyUSB0"), port + QStringLiteral("/tty/ttyUSB0/device"));
        tree.Link(QStringLiteral("../../") + port + QStringLiteral("/tty/ttyUSB0"),
                  QStringLiteral("class/tty/ttyUSB0"));

        // An ACM device without a serial number, and a name with a blank behind a "!".
        const QString acm = hub + QStringLiteral("/1-2");
        tree.Mkdir(acm + QStringLiteral("/1-2:1.0"));
        // The literal is split because a hex escape takes in every hex digit that follows: in one
        // piece, the 2 would become part of the last escape.
        tree.Write(acm + QStringLiteral("/product"),
                   "Scan Tool \xc3\x9c"
                   "2\n");
        // The device link leads straight to the interface, so the strings are one level up here,
        // not two. Both depths have to work.
        tree.AddTty("ttyACM0", {}, "../../../" + QFile::encodeName(acm) + "/1-2:1.0");
        tree.AddTty("by-id!my port", {}, "../../../" + QFile::encodeName(acm) + "/1-2:1.0");

        // Not USB; a "manufacturer" file outside the sysfs root must not be reached.
        tree.Mkdir(QStringLiteral("devices/pnp0/00:00"));
        tree.AddTty("ttyS0", "4", "../../../devices/pnp0/00:00");
        tree.Write(tree.m_tmp.path() + QStringLiteral("/manufacturer"), "outside\n");
        // The root folder itself is out of bounds as well: the climb from ttyS0 finds no strings
        // below it, and its description must stay empty.
        tree.Write(tree.m_tmp.path() + QStringLiteral("/sys/manufacturer"), "root\n");

        const TSysfsPortLister lister(tree.Sys(), QStringLiteral("/dev"));
        QCOMPARE(lister.ListSerialPorts(),
                 QByteArray("\"/dev/by-id/my port\",/dev/ttyACM0,/dev/ttyS0,/dev/ttyUSB0"));
        // Manufacturer and product are joined by a blank and the serial number follows a comma.
        // Parts that are missing leave no trace, as the ACM device with its product alone shows.
        QCOMPARE(lister.DescribePort("/dev/ttyUSB0"),
                 QStringLiteral("FTDI FT232R USB UART, serial number A50285BI"));
        QCOMPARE(lister.DescribePort("/dev/ttyACM0"), QStringLiteral("Scan Tool \u00dc2"));
        // As the menu item has it: quoted.
        QCOMPARE(lister.DescribePort("\"/dev/by-id/my port\""),
                 QStringLiteral("Scan Tool \u00dc2"));
        QCOMPARE(lister.DescribePort("/dev/ttyS0"), QString());
        QCOMPARE(lister.DescribePort("/dev/ttyUSB9"), QString());
        QCOMPARE(lister.DescribePort("/elsewhere/ttyUSB0"), QString());
        QCOMPARE(lister.DescribePort("/dev/"), QString());
        QCOMPARE(lister.DescribePort(""), QString());
        // The last part names a port that is listed, but a path that climbs out of the device
        // folder is not followed to it.
        QCOMPARE(lister.DescribePort("/dev/../sys/class/tty/ttyUSB0"), QString());
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPortList)
#include "tst_portlist.moc"
