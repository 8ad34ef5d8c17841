// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

#include "BmpHeader.h"
#include "PageTemplate.h"
#include "Pages.h"

namespace {
// Twenty bytes: 6 for the word, 5 for the reference, 5 for "Codes" and 4 for the break. The page
// sizes below count on it: 139 + 20 = 159.
const QByteArray kStoredCodes = "Stored&nbspCodes<br>";

// A failed QVERIFY returns from this helper only, and the calling test goes on, already marked as
// failed. The file stays empty, yet the tests expect the logo header for it: ComposePage goes by
// the file being there, while LogoWithinBound rejects an empty one.
void Touch(const QString &path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
}  // namespace

// Tests that need files make their own QTemporaryDir, so no logo.bmp carries over from one test or
// data row to the next.
class TestPageTemplate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainPage() {
        QCOMPARE(ComposePlainPage({}).size(), 139);
        QCOMPARE(ComposePlainPage({}), kPlainHead + kFoot);
        const QByteArray page = ComposePlainPage(kStoredCodes);
        QCOMPARE(page.size(), 159);
        QCOMPARE(page, kPlainHead + kStoredCodes + kFoot);
        // The length is given because a QByteArray made from the bare literal would end at the
        // NUL.
        const QByteArray withNul("a\0b", 3);
        QCOMPARE(ComposePlainPage(withNul), kPlainHead + withNul + kFoot);
    }

    void logoRules() {
        QTemporaryDir dir;
        // The folder must end in a slash, as the file name is appended to it directly.
        const QString folder = dir.path() + u'/';
        // No file, then a folder of that name: both the plain page.
        QCOMPARE(ComposePage({}, folder), ComposePlainPage({}));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logo.bmp")));
        QCOMPARE(ComposePage(kStoredCodes, folder), ComposePlainPage(kStoredCodes));
        // The folder has to go first: no file can be created under a name that a folder holds.
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("logo.bmp")));

        // Created between two calls: the next page has the header; removed: it goes.
        Touch(folder + QStringLiteral("logo.bmp"));
        const QByteArray logoPage = ComposePage(kStoredCodes, folder);
        // The folder goes in here without escapes, so the comparison holds only while the
        // temporary path has no character that a URL must escape.
        const QByteArray expected = LogoHead(folder.toUtf8()) + kStoredCodes + kFoot;
        QCOMPARE(logoPage, expected);
        // 634 includes the 20 bytes of kStoredCodes, which leaves 614 for the head without its
        // folder and the foot.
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
        // The percent sign is escaped too, or a folder name holding "%25" would be read back as
        // "%".
        QTest::newRow("url") << QStringLiteral("/a#b?c%d/") << QByteArray("/a%23b%3Fc%25d/");
        QTest::newRow("non-ascii")
            << QStringLiteral("/M\u00fcller/") << QByteArray("/M%C3%BCller/");
    }
    void folderEncoding() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, inUrl);
        QCOMPARE(LogoFolderForUrl(folder), inUrl);
    }

    // The quote in the folder name would end the src attribute early if it were written as it is.
    // The URL cut out below would then stop inside the folder name and fail the check for
    // "logo.bmp" at its end.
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
        // Decoding must lead back to the very file, so the escapes have to be reversible, not just
        // harmless to the markup.
        QCOMPARE(QUrl::fromEncoded(url).toLocalFile(), folder + QStringLiteral("logo.bmp"));
        QVERIFY(!url.contains('<') && !url.contains('&') && !url.contains('#') &&
                !url.contains('?'));
    }

    // The logo is shown only when its header declares a picture that decodes within the
    // bound: 128 MiB at 4 bytes a pixel.
    void logoBound_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("within");
        QTest::newRow("6000 x 4000 photo") << BmpHeader(6000, 4000, 24) << true;
        QTest::newRow("600 x 120, 8 bits") << BmpHeader(600, 120, 8) << true;
        QTest::newRow("20000 x 20000") << BmpHeader(20000, 20000, 24) << false;
        // Counted as decoded, not as stored: 400 million pixels are 50 MB at 1 bit but 1.6 GB at 4
        // bytes.
        QTest::newRow("20000 x 20000, 1 bit") << BmpHeader(20000, 20000, 1) << false;
        // 8192 x 4096 x 4 is exactly 134217728 bytes, so the bound itself is still within; one
        // more row adds 32768 bytes.
        QTest::newRow("at the bound") << BmpHeader(8192, 4096, 32) << true;
        QTest::newRow("a row past the bound") << BmpHeader(8192, 4097, 32) << false;
        QTest::newRow("top row first") << BmpHeader(6000, -4000, 24) << true;
        QTest::newRow("top row first, too large") << BmpHeader(20000, -20000, 24) << false;
        // This height has no positive counterpart in 32 bits, so its magnitude must be taken in a
        // wider type.
        QTest::newRow("height of -2^31")
            << BmpHeader(1, std::numeric_limits<qint32>::min(), 24) << false;
        QTest::newRow("widest") << BmpHeader(std::numeric_limits<qint32>::max(), 1, 24) << false;
        QTest::newRow("no width") << BmpHeader(0, 100, 24) << false;
        QTest::newRow("negative width") << BmpHeader(-600, 100, 24) << false;
        QTest::newRow("embedded JPEG") << BmpHeader(600, 100, 0) << false;
        QTest::newRow("64 bits") << BmpHeader(600, 100, 64) << false;
        QTest::newRow("old header") << BmpHeader(600, 100, 24, 12) << true;
        QTest::newRow("old header, too large") << BmpHeader(32767, 32767, 24, 12) << false;
        QTest::newRow("v5 header") << BmpHeader(600, 100, 32, 124) << true;
        QTest::newRow("unknown header size") << BmpHeader(600, 100, 24, 8) << false;
        QTest::newRow("cut short") << BmpHeader(600, 100, 24).left(24) << false;
        // 8 + 46 bytes make 54, the length of a BMP file header with a 40-byte info header, so the
        // content has to rule it out, not the length.
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n").append(46, '\0') << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void logoBound() {
        QFETCH(QByteArray, file);
        QFETCH(bool, within);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.bmp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        // Closing writes out what QFile still buffers; before that, LogoWithinBound could find the
        // file shorter than it should be.
        f.close();
        QCOMPARE(LogoWithinBound(path), within);
    }

    void logoBoundWithoutFile() {
        QTemporaryDir dir;
        QVERIFY(!LogoWithinBound(dir.filePath(QStringLiteral("logo.bmp"))));
        QVERIFY(!LogoWithinBound(dir.path()));
    }
};

QTEST_GUILESS_MAIN(TestPageTemplate)
#include "tst_pagetemplate.moc"
