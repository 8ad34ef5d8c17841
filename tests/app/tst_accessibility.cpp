// SPDX-License-Identifier: MIT
// The window as a screen reader reads it: over AT-SPI, from another process
// (atspi_probe.py), on a session bus of the test's own (ctest starts the test under
// dbus-run-session, and the accessibility bus comes up on it when asked for). The page's
// lines are text in the page's node, a new line is there within a second, and the
// header's fields and the find field have names.
#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "AppTestMain.h"
#include "CaptureFolder.h"
#include "EarlierPrintouts.h"
#include "FindBar.h"
#include "FormSteps.h"
#include "LogoFile.h"
#include "NoPorts.h"
#include "PageTemplate.h"
#include "PrintoutsIndex.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"
#include "SkipOrFail.h"
#include "ViewText.h"

namespace {

// The screen reader's side: asks atspi_probe.py, waiting with the event loop running,
// since the window answers the reader's questions on this thread.
class TProbe {
public:
    bool Start() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(SCRIVET_ATSPI_PROBE),
                         QString::number(QCoreApplication::applicationPid())});
        return m_process.waitForStarted() &&
               Answer().toObject().value(QStringLiteral("program")).toBool();
    }
    ~TProbe() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }
    QJsonValue Ask(const QByteArray &command) {
        m_process.write(command + '\n');
        return Answer();
    }

private:
    QJsonValue Answer() {
        // A loop that wakes at once: the reader asks many questions, each answered here.
        QEventLoop loop;
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &loop, [&] {
            if (m_process.canReadLine())
                loop.quit();
        });
        QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        if (!m_process.canReadLine())
            loop.exec();
        const QJsonDocument answer = QJsonDocument::fromJson(m_process.readLine());
        return answer.isArray() ? QJsonValue(answer.array()) : QJsonValue(answer.object());
    }
    QProcess m_process;
};

}  // namespace

class TstAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TProbe> m_probe;
    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("SCRIVET_ATSPI_SESSION"))
            SCRIVET_SKIP_OR_FAIL("not started on a session bus of its own (dbus-run-session)");
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        m_form = std::make_unique<TForm1>(NoPorts());
        QVERIFY(ShowForm(*m_form));
        QVERIFY(WaitIdle(m_form->reportView()));
        m_probe = std::make_unique<TProbe>();
        QVERIFY2(m_probe->Start(), "the probe does not see the program over AT-SPI");
    }
    void cleanupTestCase() {
        m_probe.reset();
        m_form.reset();
    }

    void linesAreTextAndNewOnesSoon() {
        const TLogoFile logo;
        QVERIFY(logo.saved());
        m_form->AppendPrintout("BATTERY TEST REPORT\r\nSOC 87 %\r\n");
        QVERIFY(WaitIdle(m_form->reportView()));
        const QJsonObject first = m_probe->Ask("text BATTERY TEST REPORT").toObject();
        if (!first.value(QStringLiteral("found")).isDouble())
            qInfo("%s", QJsonDocument(m_probe->Ask("dump").toArray())
                            .toJson(QJsonDocument::Compact)
                            .constData());
        QVERIFY2(first.value(QStringLiteral("found")).isDouble(),
                 "the page's lines are not in the page's node");

        // A line that grows the page in place.
        QElapsedTimer clock;
        clock.start();
        m_form->AppendPrintout("CCA 540 A\r\n");
        const QJsonObject grown = m_probe->Ask("text CCA 540 A").toObject();
        const qint64 ms = clock.elapsed();
        QVERIFY2(grown.value(QStringLiteral("found")).isDouble(),
                 "a new line does not reach the tree");
        qInfo("a new line in the tree after %lld ms", static_cast<long long>(ms));
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }

    // A long printout reads line by line as it shows: its early lines stand in blocks, in
    // a box of their own, and the reader hears no line break the printout has not.
    void longPrintoutReadsLineByLine() {
        QByteArray printout;
        QStringList heardLines;
        for (int i = 0; i < 700; ++i) {
            const QByteArray line = i % 7 == 3 ? QByteArray() : "READ " + QByteArray::number(i);
            printout += line + "\r\n";
            if (!line.isEmpty())
                heardLines << ExpectedPageText(line);
            heardLines << QStringLiteral("\n");
        }
        m_form->AppendPrintout(printout);
        QVERIFY(WaitIdle(m_form->reportView()));
        QVERIFY(Evaluate(m_form->reportView(),
                         QStringLiteral("document.querySelectorAll('body > section > div').length"))
                    .toInt() > 0);
        QVERIFY(m_probe->Ask("text READ 699").toObject().value(QStringLiteral("found")).isDouble());
        // The page's leaves in their order, from the printout's first line on: its text, and
        // a separator for each line break. Blanks alone are no line (the engine gives the
        // generated break that ends a block's line a label of two blanks).
        QStringList heard;
        const QJsonArray nodes = m_probe->Ask("dump").toArray();
        for (const QJsonValue &node : nodes) {
            const QJsonArray row = node.toArray();
            const QString name = row.at(1).toString();
            const bool separator = row.at(0).toString() == u"separator";
            if (row.at(3).toInt() != 0 || (!separator && name.trimmed().isEmpty()) ||
                (heard.isEmpty() && name != heardLines.first()))
                continue;
            heard << (separator ? QStringLiteral("\n") : name);
        }
        QCOMPARE(heard.mid(0, heardLines.size()), heardLines);
    }

    // What a reader is told: a new line, "Clear" and a page loaded whole should each raise
    // an event from the page (the page is a live log for that). QtWebEngine 6.4 passes no
    // event of a page's content on to AT-SPI at all (no children-changed, text-changed or
    // load-complete; only the window's own widgets are heard), so this is known to fail
    // here, and passes, failing as an unexpected pass, once the engine passes them on.
    void changesAreTold_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("new line") << "line";
        QTest::newRow("Clear") << "clear";
        QTest::newRow("whole load") << "load";
    }
    void changesAreTold() {
        QFETCH(QString, change);
        const TLogoFile logo;
        QVERIFY(logo.saved());
        m_form->AppendPrintout("STORED CODES\r\n");
        QVERIFY(WaitIdle(m_form->reportView()));
        QVERIFY(
            m_probe->Ask("text STORED CODES").toObject().value(QStringLiteral("found")).isDouble());
        // Once the probe listens.
        QTimer::singleShot(300, m_form.get(), [this, change] {
            if (change == u"line")
                m_form->AppendPrintout("P0171 SYSTEM TOO LEAN\r\n");
            else if (change == u"clear")
                m_form->ToolButton4->click();
            else
                m_form->reportView()->ShowPage(ComposePlainPage("RELOADED<br>"));
        });
        const QJsonArray heard = m_probe->Ask("events 2").toArray();
        QEXPECT_FAIL("", "QtWebEngine 6.4 raises no AT-SPI event from a page's content", Abort);
        QVERIFY2(!heard.isEmpty(), "the reader hears nothing");
        qInfo("%s: %s", qPrintable(change),
              QJsonDocument(heard).toJson(QJsonDocument::Compact).constData());
    }

    void fieldsHaveNames() {
        const TLogoFile logo;
        QVERIFY(logo.saved());
        m_form->AppendPrintout("P0420\r\n");
        QVERIFY(WaitIdle(m_form->reportView()));
        QVERIFY(m_probe->Ask("text P0420").toObject().value(QStringLiteral("found")).isDouble());
        m_form->FindBar1->Open();
        QStringList named;
        bool unnamedStop = false;
        const QJsonArray fields = m_probe->Ask("named").toArray();
        for (const QJsonValue &field : fields) {
            const QJsonArray row = field.toArray();
            const QString name = row.at(1).toString();
            named << name;
            // A field without a name that Tab stops at is what a reader cannot tell.
            if (name.isEmpty() && row.at(2).toBool() && row.at(0).toString() == u"entry")
                unnamedStop = true;
        }
        for (const char *name :
             {"Technicians Name", "Vehicle Reg Number", "Date Tested", "Find in the printout"})
            QVERIFY2(named.contains(QLatin1String(name)), qPrintable(named.join(u'|')));
        QVERIFY2(!unnamedStop, QJsonDocument(fields).toJson(QJsonDocument::Compact).constData());
    }

    // The earlier printouts: the filter and the list have names, and a row is read whole
    // (its date, its identifying line, its size), not by its date alone.
    void earlierPrintoutsNamed() {
        const QString folder = PrintoutsFolder();
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/2026-12-30 09.00.00.prn"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BATTERY TEST REPORT\r\nSOC 87 %\r\n");
        file.close();
        TPrintoutsIndex index(folder);
        TEarlierPrintouts dialog(&index, m_form.get());
        QTRY_VERIFY(dialog.Settled());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList named;
        const QJsonArray fields = m_probe->Ask("named").toArray();
        for (const QJsonValue &field : fields)
            named << field.toArray().at(1).toString();
        QVERIFY2(named.contains(QStringLiteral("Filter")), qPrintable(named.join(u'|')));
        QVERIFY2(named.contains(QStringLiteral("Earlier printouts")), qPrintable(named.join(u'|')));
        const QString row = dialog.List()->topLevelItem(0)->text(0) +
                            QStringLiteral(", BATTERY TEST REPORT, ") +
                            dialog.List()->topLevelItem(0)->text(1);
        const QJsonArray cells = m_probe->Ask("cells Earlier printouts").toArray();
        QStringList names;
        for (const QJsonValue &cell : cells)
            names << cell.toString();
        QVERIFY2(names.contains(row), qPrintable(row + u'/' + names.join(u'|')));
    }
};

SCRIVET_APPTEST_MAIN(TstAccessibility)

#include "tst_accessibility.moc"
