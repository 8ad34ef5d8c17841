#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "PageTemplate.h"
#include "Pages.h"

namespace {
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
        const QByteArray expected = LogoHead(folder.toUtf8()) + kStoredCodes + kFoot;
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
