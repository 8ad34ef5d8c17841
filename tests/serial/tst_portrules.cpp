// SPDX-License-Identifier: MIT
#include <QHash>
#include <QTest>

#include "PortRules.h"

namespace {

// Rules over entries the test sets, as the system would report them now.
struct TRulesFixture {
    // Port name to entry text. A test changes it between calls to stand for a device that was
    // replaced or went away; a name that is missing reads as an empty entry through value().
    QHash<QByteArray, QByteArray> entries;
    // The lambda holds this and looks into entries at each call, so the rules see a change made
    // after they were built. A copy of the fixture would still read the entries of the first one.
    TPortRules rules{[this](const QByteArray &port) { return entries.value(port); }};

    // The tick's way to a connection: the list-changed step chooses, the choice opens.
    QByteArray ConnectFrom(const QByteArray &list, const QByteArray &previous) {
        const TPortRules::TChoice choice = rules.Choose(list, previous);
        // chosen is an index into names, not a name.
        const QByteArray port = choice.names.value(choice.chosen);
        // BeginSelection goes first because it ends the wait for a lost port of that name;
        // Connected then makes the port the connected one, with its entry.
        rules.BeginSelection(port);
        rules.Connected(port);
        return port;
    }
};

// An index outside the list gives an empty name here instead of an assertion, so it can't be told
// from the empty port name that the "a,,b" rows expect.
QByteArray Chosen(const TPortRules::TChoice &choice) {
    return choice.names.value(choice.chosen);
}

}  // namespace

// Qt Test runs the private slots as tests: a slot ending in _data fills a table, and its namesake
// then runs once for each row. The rules are built inside the test functions, so no connection or
// lost port carries over from one row to the next.
class TestPortRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listChanged_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("known");
        QTest::addColumn<bool>("changed");
        QTest::newRow("first ports") << QByteArray("a,b") << QByteArray() << true;
        QTest::newRow("same list") << QByteArray("a,b") << QByteArray("a,b") << false;
        QTest::newRow("port added") << QByteArray("a,b,c") << QByteArray("a,b") << true;
        QTest::newRow("port removed") << QByteArray("a") << QByteArray("a,b") << true;
        // The order counts as part of the text, even with the same ports in it.
        QTest::newRow("other order") << QByteArray("b,a") << QByteArray("a,b") << true;
        // An emptied list is not reported as a change, as there is nothing in it to choose.
        QTest::newRow("list emptied") << QByteArray() << QByteArray("a,b") << false;
        QTest::newRow("still no ports") << QByteArray() << QByteArray() << false;
        // The text holds two quote characters, so a single port without a name differs from no
        // ports at all.
        QTest::newRow("one empty name") << QByteArray("\"\"") << QByteArray() << true;
    }
    void listChanged() {
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, known);
        QFETCH(bool, changed);
        // Built without an entry lookup and with no port lost, so the two texts alone decide.
        TPortRules rules;
        QCOMPARE(rules.ListChanged(list, known), changed);
    }

    // The last listed name that is new against the previous text wins; with nothing new, the last
    // name of the list does. The "top" in the row names is that last name.
    void choose_data() {
        QTest::addColumn<QByteArray>("previous");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("first ports: the last listed")
            << QByteArray() << QByteArray("COM1,COM3") << QByteArrayList{"COM1", "COM3"}
            << QByteArray("COM3");
        QTest::newRow("port added") << QByteArray("COM1") << QByteArray("COM1,COM5")
                                    << QByteArrayList{"COM1", "COM5"} << QByteArray("COM5");
        QTest::newRow("new one listed first")
            << QByteArray("COM1") << QByteArray("COM5,COM1") << QByteArrayList{"COM5", "COM1"}
            << QByteArray("COM5");
        QTest::newRow("several added: the last listed new one")
            << QByteArray("COM1") << QByteArray("COM1,COM7,COM5,COM2")
            << QByteArrayList{"COM1", "COM7", "COM5", "COM2"} << QByteArray("COM2");
        // COM9 stands last but is known, so the choice goes to COM5, the last of the two new ones.
        QTest::newRow("several added around a known one")
            << QByteArray("COM9") << QByteArray("COM7,COM5,COM9")
            << QByteArrayList{"COM7", "COM5", "COM9"} << QByteArray("COM5");
        QTest::newRow("port removed: the top")
            << QByteArray("COM1,COM3,COM4") << QByteArray("COM1,COM3")
            << QByteArrayList{"COM1", "COM3"} << QByteArray("COM3");
        QTest::newRow("other order: the top")
            << QByteArray("COM1,COM3") << QByteArray("COM3,COM1") << QByteArrayList{"COM3", "COM1"}
            << QByteArray("COM1");
        QTest::newRow("same list: the top") << QByteArray("a,b") << QByteArray("a,b")
                                            << QByteArrayList{"a", "b"} << QByteArray("b");
        // Known means found anywhere in the previous text: COM1 is found inside COM10, so nothing
        // is new and the last name, COM3, is taken. Matching whole names would choose COM1
        // instead.
        QTest::newRow("a name inside a known name counts as known")
            << QByteArray("COM10,COM3") << QByteArray("COM1,COM10,COM3")
            << QByteArrayList{"COM1", "COM10", "COM3"} << QByteArray("COM3");
        // A plain text search finds an empty name in any text, so this one needs its own treatment
        // to count as new.
        QTest::newRow("empty name between commas is new")
            << QByteArray("a,b") << QByteArray("a,,b") << QByteArrayList{"a", "", "b"}
            << QByteArray("");
        // The previous list has a port named q", written "q""", and that text contains two quotes
        // in a row. They must not pass for an empty name in quotes.
        QTest::newRow("empty name is new though the previous text holds \"\"")
            << QByteArray("a,\"q\"\"\",b") << QByteArray("a,,b") << QByteArrayList{"a", "", "b"}
            << QByteArray("");
        // The quotes keep the comma inside the name, and names holds it without them.
        QTest::newRow("a name with a comma") << QByteArray("a") << QByteArray("a,\"b,c\"")
                                             << QByteArrayList{"a", "b,c"} << QByteArray("b,c");
        QTest::newRow("a name with quotes, new")
            << QByteArray("x") << QByteArray("x,\"my \"\"port\"\"\"")
            << QByteArrayList{"x", "my \"port\""} << QByteArray("my \"port\"");
        QTest::newRow("a name with quotes, known by its quoted text")
            << QByteArray("\"my \"\"port\"\"\",x") << QByteArray("x,\"my \"\"port\"\"\"")
            << QByteArrayList{"x", "my \"port\""} << QByteArray("my \"port\"");
        // The search uses the name as the list writes it: "my port" with its quotes is not in the
        // previous text, so it is new. The y is found inside my port and counts as known;
        // otherwise it would win as the last new name.
        QTest::newRow("a quoted name known unquoted is new")
            << QByteArray("my port") << QByteArray("\"my port\",y")
            << QByteArrayList{"my port", "y"} << QByteArray("my port");
        QTest::newRow("a name with a blank")
            << QByteArray("z") << QByteArray("\"my port\",z") << QByteArrayList{"my port", "z"}
            << QByteArray("my port");
    }
    void choose() {
        QFETCH(QByteArray, previous);
        QFETCH(QByteArray, list);
        QFETCH(QByteArrayList, names);
        QFETCH(QByteArray, chosen);
        TPortRules rules;
        const TPortRules::TChoice choice = rules.Choose(list, previous);
        // The names come unquoted and in list order, known ones included, since chosen counts
        // along them.
        QCOMPARE(choice.names, names);
        QCOMPARE(Chosen(choice), chosen);
    }

    // The device of the connected port b went away (the read said so), and the list still
    // reads the same: b is chosen again only when a new device stands under its name.
    void lostPortBack_data() {
        // A lost port is back only if it had an entry when opened, has one now, and the two
        // differ: 0:11 then 0:12.
        QTest::addColumn<QByteArray>("openedEntry");
        QTest::addColumn<QByteArray>("entryNow");
        QTest::addColumn<bool>("back");
        QTest::newRow("a new device") << QByteArray("0:11") << QByteArray("0:12") << true;
        QTest::newRow("the same entry") << QByteArray("0:11") << QByteArray("0:11") << false;
        QTest::newRow("no entry now") << QByteArray("0:11") << QByteArray() << false;
        // With no entry from the time of opening there is nothing to compare with, so the entry
        // seen later proves no new device.
        QTest::newRow("no entry when opened") << QByteArray() << QByteArray("0:12") << false;
    }
    void lostPortBack() {
        QFETCH(QByteArray, openedEntry);
        QFETCH(QByteArray, entryNow);
        QFETCH(bool, back);
        TRulesFixture f;
        // b stands first on purpose: with nothing new the choice falls on a, so b can only be
        // chosen as a port that is back.
        const QByteArray list = "b,a";
        f.entries["b"] = openedEntry;
        f.rules.BeginSelection("b");
        f.rules.Connected("b");
        QCOMPARE(f.rules.ConnectedPort()->entry, openedEntry);

        // DeviceGone moves the port from connected to lost and tells whether a new device already
        // stands under its name. The entry is unchanged here, so it is false.
        QVERIFY(!f.rules.DeviceGone());
        QVERIFY(!f.rules.ConnectedPort());
        QCOMPARE(f.rules.LostPort()->port, QByteArray("b"));
        QVERIFY(!f.rules.ListChanged(list, list));

        f.entries["b"] = entryNow;
        QCOMPARE(f.rules.LostPortIsBack(), back);
        // Both texts are equal, so a true can only come from the lost port being back.
        QCOMPARE(f.rules.ListChanged(list, list), back);
        QCOMPARE(Chosen(f.rules.Choose(list, list)), back ? QByteArray("b") : QByteArray("a"));
        // Chosen again, it no longer waits; another choice leaves it waiting.
        f.rules.BeginSelection("a");
        QCOMPARE(f.rules.LostPortIsBack(), back);
        f.rules.BeginSelection("b");
        QVERIFY(!f.rules.LostPort());
        // Selecting b ended the wait. If it did not, a port that is back would be reported as a
        // change at every call with the same list.
        QVERIFY(!f.rules.ListChanged(list, list));
    }

    // A device already replaced by the time the read finds it gone is selected at once.
    void deviceGoneWhenAlreadyBack() {
        TRulesFixture f;
        f.entries["a"] = "0:5";
        QCOMPARE(f.ConnectFrom("a", ""), QByteArray("a"));
        // The entry changes while the port still counts as connected, so DeviceGone finds 0:6
        // against the recorded 0:5.
        f.entries["a"] = "0:6";
        QVERIFY(f.rules.DeviceGone());
    }

    void deviceGoneWithNothingConnected() {
        TRulesFixture f;
        QVERIFY(!f.rules.DeviceGone());
        QVERIFY(!f.rules.LostPort());
    }

    // The list drops the connected port: it waits for its device while it stays connected
    // until the next choice, and a new device under its name is chosen, though the list
    // text has it as before.
    void portDroppedFromList() {
        TRulesFixture f;
        f.entries = {{"a", "0:1"}, {"b", "0:2"}};
        QCOMPARE(f.ConnectFrom("a,b", ""), QByteArray("b"));
        // Choose is more than a query: as b is missing from the new list, it also records b as
        // lost.
        QCOMPARE(Chosen(f.rules.Choose("a", "a,b")), QByteArray("a"));
        QCOMPARE(f.rules.LostPort()->port, QByteArray("b"));
        QCOMPARE(f.rules.ConnectedPort()->port, QByteArray("b"));
        f.rules.BeginSelection("a");
        f.rules.Connected("a");

        f.entries["b"] = "0:3";
        // Listed first, and inside the previous text: new only as a new device.
        QVERIFY(f.rules.ListChanged("b,a", "b,a"));
        // By the text alone nothing is new and a, the last name, would be chosen; the entry going
        // from 0:2 to 0:3 makes it b.
        QCOMPARE(Chosen(f.rules.Choose("b,a", "b,a")), QByteArray("b"));
    }

    // Without entries a lost port never counts as back: only the list text decides.
    void unknownEntries() {
        // Without a lookup the recorded entry stays empty, which rules out a return by entry.
        TPortRules rules;
        rules.BeginSelection("a");
        rules.Connected("a");
        QCOMPARE(rules.ConnectedPort()->entry, QByteArray());
        QVERIFY(!rules.DeviceGone());
        QVERIFY(!rules.LostPortIsBack());
        QVERIFY(!rules.ListChanged("a", "a"));
        QCOMPARE(Chosen(rules.Choose("b,a", "a")), QByteArray("b"));
    }

    // A manual choice of another port releases the connection and leaves the lost port
    // waiting; the choice that fails to open leaves nothing connected.
    void manualChoice_data() {
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("stillWaiting");
        QTest::newRow("another port, opens") << QByteArray("a") << true << true;
        QTest::newRow("another port, fails") << QByteArray("a") << false << true;
        QTest::newRow("the lost port, opens") << QByteArray("b") << true << false;
        // The wait ends at BeginSelection and not at Connected, so a failed opening of the lost
        // port ends it too.
        QTest::newRow("the lost port, fails") << QByteArray("b") << false << false;
    }
    void manualChoice() {
        QFETCH(QByteArray, port);
        QFETCH(bool, opens);
        QFETCH(bool, stillWaiting);
        TRulesFixture f;
        f.entries = {{"a", "0:1"}, {"b", "0:2"}};
        QCOMPARE(f.ConnectFrom("a,b", ""), QByteArray("b"));
        QVERIFY(!f.rules.DeviceGone());

        f.rules.BeginSelection(port);
        QVERIFY(!f.rules.ConnectedPort());
        // A failed opening is played by leaving out Connected.
        if (opens)
            f.rules.Connected(port);
        QCOMPARE(f.rules.LostPort().has_value(), stillWaiting);
        QCOMPARE(f.rules.ConnectedPort().has_value(), opens);
        if (opens)
            QCOMPARE(f.rules.ConnectedPort()->entry, f.entries.value(port));
    }

    // A choice of the connected port keeps the connection, unless its device changed
    // under the same name meanwhile.
    void keepsConnection_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("entryOfB");
        QTest::addColumn<bool>("keeps");
        // Nothing in "b" is new, so the choice is b again, and its entry is still 0:2.
        QTest::newRow("another port goes") << QByteArray("b") << QByteArray("0:2") << true;
        QTest::newRow("a new port comes") << QByteArray("b,c") << QByteArray("0:2") << false;
        // The choice is b again, but 0:9 against the recorded 0:2 means another device, so the
        // open connection can't serve it.
        QTest::newRow("its device changed") << QByteArray("b") << QByteArray("0:9") << false;
        QTest::newRow("it went itself") << QByteArray("a") << QByteArray() << false;
    }
    void keepsConnection() {
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, entryOfB);
        QFETCH(bool, keeps);
        TRulesFixture f;
        f.entries = {{"a", "0:1"}, {"b", "0:2"}, {"c", "0:3"}};
        QCOMPARE(f.ConnectFrom("a,b", ""), QByteArray("b"));
        f.entries["b"] = entryOfB;
        // Asked before any BeginSelection, while b is still the connected port to compare the
        // choice with.
        QCOMPARE(f.rules.KeepsConnection(f.rules.Choose(list, "a,b")), keeps);
    }
};

// The guiless main makes a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestPortRules)
#include "tst_portrules.moc"
