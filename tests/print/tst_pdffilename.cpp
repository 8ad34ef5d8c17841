// SPDX-License-Identifier: MIT
#include <QDateTime>
#include <QTest>

#include "PdfFileName.h"

// Checks two string functions against tables of inputs and expected results: SuggestedPdfName,
// which builds a file name from a vehicle, a date and the current time, and WithPdfSuffix, which
// completes a typed path. QtTest runs each test once per row of the slot with the same name plus
// "_data", so a new case is a new row. The rows share no state, and the current time is passed in
// as a fixed value, so results don't depend on the clock.
class TestPdfFileName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The column names and types must match the QFETCH lines in suggestedName(), which look them
    // up by name at run time.
    void suggestedName_data() {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        // Expected whenever neither field leaves anything usable: the date and time of now, with
        // the hour padded to two digits and no colon.
        const QString fallback = QStringLiteral("Scrivet 2026-12-31 0905.pdf");
        QTest::newRow("both typed") << "AB12 CDE"
                                    << "2026-12-31"
                                    << "AB12 CDE 2026-12-31.pdf";
        QTest::newRow("empty") << ""
                               << "" << fallback;
        // The tab and the no-break space count as blanks too, so both fields are as good as empty.
        QTest::newRow("blanks only") << "  \t " << QStringLiteral(" \u00a0") << fallback;
        // With one field empty the joining space must go as well: "AB12 CDE.pdf", not "AB12 CDE
        // .pdf".
        QTest::newRow("vehicle only") << " AB12 CDE "
                                      << ""
                                      << "AB12 CDE.pdf";
        QTest::newRow("date only") << ""
                                   << "31.12.2026"
                                   << "31.12.2026.pdf";
        QTest::newRow("a slash") << "AB12/CDE"
                                 << "31/12/2026"
                                 << "AB12-CDE 31-12-2026.pdf";
        // Twelve characters, twelve dashes, control characters included. The letters after \x01
        // and \x7f must not be hex digits, or the compiler would read them as part of the escape.
        QTest::newRow("every forbidden character")
            << QStringLiteral("a/b\\c:d*e?f\"g<h>i|j\x01k\x7fl\u0085m") << ""
            << "a-b-c-d-e-f-g-h-i-j-k-l-m.pdf";
        // Shown, these would turn the name round or break it over lines: "\u202Efdp.exe"
        // shows as "exe.pdf".
        QTest::newRow("a right-to-left override") << QStringLiteral("\u202Efdp.exe") << ""
                                                  << "-fdp.exe.pdf";
        QTest::newRow("every bidirectional control")
            << QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j")
            << ""
            << "a-b-c-d-e-f-g-h-i-j.pdf";
        QTest::newRow("line and paragraph separators")
            << QStringLiteral("AB12\u2028CDE") << QStringLiteral("31\u202912")
            << "AB12-CDE 31-12.pdf";
        QTest::newRow("a lone high surrogate") << QString(QChar(0xd800)) + QStringLiteral("x") << ""
                                               << "-x.pdf";
        QTest::newRow("a lone low surrogate")
            << QStringLiteral("x") + QChar(0xdc00) + QStringLiteral("y") << ""
            << "x-y.pdf";
        // Low before high is no pair, so each half gets its own dash.
        QTest::newRow("a pair in the wrong order")
            << QStringLiteral("a") + QChar(0xdc00) + QChar(0xd800) + QStringLiteral("b") << ""
            << "a--b.pdf";
        QTest::newRow("a high surrogate at the end") << QStringLiteral("AB12") + QChar(0xd800) << ""
                                                     << "AB12-.pdf";
        // Dashes alone make no name: this gives the fallback, not "---- -----.pdf".
        QTest::newRow("only forbidden characters") << "/\\:*"
                                                   << "?\"<>|" << fallback;
        QTest::newRow("leading dots and blanks") << " .. .hidden"
                                                 << ""
                                                 << "hidden.pdf";
        // Dots are cut only at the end of the joined name: "AB12. 2026.." keeps the one after
        // AB12.
        QTest::newRow("trailing dots") << "AB12."
                                       << "2026.."
                                       << "AB12. 2026.pdf";
        QTest::newRow("non-ASCII letters")
            << QStringLiteral("\u0141\u00f3d\u017a M\u00fcller") << QStringLiteral("31 gru")
            << QStringLiteral("\u0141\u00f3d\u017a M\u00fcller 31 gru.pdf");
        // 200 bytes of UTF-8 at most, never half a character: 99 two-byte letters and "x" fill
        // 199 bytes, the next letter would make 201.
        QTest::newRow("a long name")
            << QStringLiteral("x") + QString(150, QChar(0x00fc)) << ""
            << QStringLiteral("x") + QString(99, QChar(0x00fc)) + QStringLiteral(".pdf");
        // Four bytes each, two UTF-16 units: 50 of them fill the 200 bytes.
        QTest::newRow("a long name of surrogate pairs")
            << QStringLiteral("\U00020000").repeated(60) << ""
            << QStringLiteral("\U00020000").repeated(50) + QStringLiteral(".pdf");
    }
    // The long rows expect ".pdf" on top of 199 and 200 bytes, so the limit leaves the suffix out.
    void suggestedName() {
        QFETCH(QString, vehicle);
        QFETCH(QString, date);
        QFETCH(QString, name);
        // The 59 seconds show that the time is cut to the minute, not rounded: 0905, not 0906.
        const QDateTime now(QDate(2026, 12, 31), QTime(9, 5, 59));
        QCOMPARE(SuggestedPdfName(vehicle, date, now), name);
    }

    void pdfSuffix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("without") << "/home/u/AB12"
                                 << "/home/u/AB12.pdf";
        QTest::newRow("with") << "/home/u/AB12.pdf"
                              << "/home/u/AB12.pdf";
        // The suffix is matched whatever its case and kept as typed.
        QTest::newRow("upper case") << "/home/u/AB12.PDF"
                                    << "/home/u/AB12.PDF";
        // A different ending is kept and added to, not replaced.
        QTest::newRow("another ending") << "/home/u/AB12.txt"
                                        << "/home/u/AB12.txt.pdf";
        // Only the end of the path counts, not a ".pdf" in a folder's name.
        QTest::newRow("a dot in the folder") << "/home/u.pdf/AB12"
                                             << "/home/u.pdf/AB12.pdf";
    }
    void pdfSuffix() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(WithPdfSuffix(typed), saved);
    }
};

QTEST_APPLESS_MAIN(TestPdfFileName)
#include "tst_pdffilename.moc"
