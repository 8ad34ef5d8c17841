#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "PageTemplate.h"

namespace {
const QByteArray kPlainHead =
    "<HTML><HEAD><style type='text/css'>body{font-family: 'Courier New', Courier, "
    "monospace;line-height:1.2;}</style></HEAD><BODY>";
const QByteArray kFoot = "</BODY></HTML>";
const QByteArray kHeader =
    "logo.bmp\" /></br></br>RX730 - Battery Test Result</br>"
    "<input id=\"u\" size=\"80\" style=\"border-style:solid none none none;\" readonly></br>"
    "Technicians Name&nbsp&nbsp <input id=\"a\" size=\"40\" style=\"border-style:solid; "
    "border-width:1px;\"></br>"
    "Vehicle Reg Number <input id=\"b\" size=\"40\" style=\"border-style:solid; "
    "border-width:1px;\"></br>"
    "Date Tested&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp <input id=\"c\" size=\"20\" "
    "style=\"border-style:solid; border-width:1px;\"></br></br>";
const QByteArray kStoredCodes = "Stored&nbspCodes<br>";

void Touch(const QString &path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
}  // namespace

class TestPageTemplate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainPage() {
        QCOMPARE(ComposePlainPage({}).size(), 139);
        QCOMPARE(ComposePlainPage({}), kPlainHead + kFoot);
        const QByteArray page = ComposePlainPage(kStoredCodes);
        QCOMPARE(page.size(), 159);
        QCOMPARE(page, kPlainHead + kStoredCodes + kFoot);
        const QByteArray withNul("a\0b", 3);
        QCOMPARE(ComposePlainPage(withNul), kPlainHead + withNul + kFoot);
    }

    void logoRules() {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        // No file, then a folder of that name: both the plain page.
        QCOMPARE(ComposePage({}, folder), ComposePlainPage({}));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logo.bmp")));
        QCOMPARE(ComposePage(kStoredCodes, folder), ComposePlainPage(kStoredCodes));
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("logo.bmp")));

        // Created between two calls: the next page has the header; removed: it goes.
        Touch(folder + QStringLiteral("logo.bmp"));
        const QByteArray logoPage = ComposePage(kStoredCodes, folder);
        const QByteArray expected =
            "<HTML><HEAD><style type='text/css'>body{font-family: "
            "'Courier New', Courier, monospace;line-height:1.2;}"
            "</style></HEAD><BODY><img src=\"file://" +
            folder.toUtf8() + kHeader + kStoredCodes + kFoot;
        QCOMPARE(logoPage, expected);
        QCOMPARE(logoPage.size(), 634 + folder.toUtf8().size());
        QVERIFY(QFile::remove(folder + QStringLiteral("logo.bmp")));
        QCOMPARE(ComposePage(kStoredCodes, folder), ComposePlainPage(kStoredCodes));
    }

    void folderEncoding_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("inUrl");
        QTest::newRow("ordinary") << QStringLiteral("/opt/Shop Tools/scan/")
                                  << QByteArray("/opt/Shop Tools/scan/");
        QTest::newRow("root") << QStringLiteral("/") << QByteArray("/");
        QTest::newRow("quote") << QStringLiteral("/a\"b/") << QByteArray("/a%22b/");
        QTest::newRow("markup") << QStringLiteral("/<x>&y/") << QByteArray("/%3Cx%3E%26y/");
        QTest::newRow("url") << QStringLiteral("/a#b?c%d/") << QByteArray("/a%23b%3Fc%25d/");
        QTest::newRow("non-ascii")
            << QStringLiteral("/M\u00fcller/") << QByteArray("/M%C3%BCller/");
    }
    void folderEncoding() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, inUrl);
        QCOMPARE(LogoFolderForUrl(folder), inUrl);
    }

    void hostileFolderStaysInAttribute() {
        QTemporaryDir root;
        const QString folder = root.path() + QStringLiteral("/x\" onerror=\"alert(1)&<b>#?%/");
        QVERIFY(QDir().mkpath(folder));
        Touch(folder + QStringLiteral("logo.bmp"));
        const QByteArray page = ComposePage({}, folder);
        const qsizetype src = page.indexOf("src=\"") + 5;
        const qsizetype end = page.indexOf('"', src);
        const QByteArray url = page.mid(src, end - src);
        QVERIFY(url.startsWith("file://"));
        QVERIFY(url.endsWith("logo.bmp"));
        QCOMPARE(QUrl::fromEncoded(url).toLocalFile(), folder + QStringLiteral("logo.bmp"));
        QVERIFY(!url.contains('<') && !url.contains('&') && !url.contains('#') &&
                !url.contains('?'));
    }
};

QTEST_GUILESS_MAIN(TestPageTemplate)
#include "tst_pagetemplate.moc"
