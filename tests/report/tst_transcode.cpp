// SPDX-License-Identifier: MIT
#include <QTest>

#include "ByteValues.h"
#include "DeviceLetters.h"
#include "Transcode.h"

// Compares the HTML fragment that TranscodePrintout makes from a chunk of device bytes with the
// expected one, byte for byte. A function ending in _data fills a table, and Qt Test runs the
// function of the same name without the ending once per row. The tables cover the rules in turn:
// CR is dropped, LF becomes a line break, device letters and spaces become references without
// their closing semicolon, and a semicolon is added only where the next byte written would be read
// into the reference. JoinsOpenReference answers that same question for text already written.
class TestTranscode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExamples_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("fragment");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("CR only") << QByteArray("\r\r\r") << QByteArray();
        QTest::newRow("stored codes")
            << QByteArray("Stored Codes\r\n") << QByteArray("Stored&nbspCodes<br>");
        QTest::newRow("MIL status with TAB")
            << QByteArray("MIL Status \tOFF\r\n") << QByteArray("MIL&nbspStatus&nbsp\tOFF<br>");
        QTest::newRow("backspaces") << QByteArray("\b\b1\r\n") << QByteArray("\b\b1<br>");
        QTest::newRow("omega") << QByteArray("R = 4.52 m\xea\r\n")
                               << QByteArray("R&nbsp=&nbsp4.52&nbspm&#937<br>");
        // 157, 162 and 141 become 321, 243 and 378. The d is no decimal digit and so ends the
        // reference before it, which is why 243 stays unclosed.
        QTest::newRow("letters around d")
            << Bytes({157, 162, 'd', 141}) << QByteArray("&#321&#243d&#378");
        QTest::newRow("133 unchanged") << Bytes({133}) << Bytes({133});
        // A CR does not count as a line end, so two of them before the LF still give one break.
        QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << QByteArray("<br>");
        QTest::newRow("two spaces") << QByteArray("  ") << QByteArray("&nbsp&nbsp");
        QTest::newRow("markup characters")
            << QByteArray("<b>a&b</b>") << QByteArray("&lt;b&gt;a&amp;b&lt;/b&gt;");
        // Built from numbers because a literal taken as a C string would end at its first NUL.
        QTest::newRow("NUL bell escape") << Bytes({0, 7, 27, 0}) << Bytes({0, 7, 27, 0});
    }
    void workedExamples() {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, fragment);
        QCOMPARE(TranscodePrintout(chunk), fragment);
    }

    // Every byte value alone, against a map written independently of the table.
    void everyByte_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QByteArray>("piece");
        // CR needs an entry with an empty piece: a byte missing from this map is expected to come
        // out as itself.
        QHash<int, QByteArray> special = {
            {' ', "&nbsp"}, {'\r', ""},    {'\n', "<br>"},
            {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"},
        };
        for (const TDeviceLetter &row : kDeviceLetters)
            special.insert(row.byte, DeviceLetterReference(row));
        // Six entries above plus 27 letters. Inserting a byte twice replaces its entry, so a table
        // row that repeated another row's byte or took one of the six would add nothing to the
        // count.
        QCOMPARE(special.size(), 33);
        for (int byte = 0; byte < 256; ++byte) {
            const QByteArray piece = special.value(byte, Bytes({byte}));
            QTest::addRow("byte %d", byte) << byte << piece;
        }
    }
    void everyByte() {
        QFETCH(int, byte);
        QFETCH(QByteArray, piece);
        QCOMPARE(TranscodePrintout(Bytes({byte})), piece);
        // Between letters that are not digits nothing is closed or merged.
        QCOMPARE(TranscodePrintout(Bytes({'x', byte, 'x'})), "x" + piece + "x");
    }

    // Letters packed against each other and against the raw bytes next to them in the
    // code page; the raw neighbours must stay single bytes and never be closed.
    void lettersAndNeighbours_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("fragment");
        QTest::newRow("128 129 133") << Bytes({128, 129, 133}) << QByteArray("\x80&#252\x85");
        // 133 lies among the letters but is none itself. It follows the open reference of 132
        // directly, and being neither a digit nor a semicolon it needs no closing before it.
        QTest::newRow("130..134") << Bytes({130, 131, 132, 133, 134})
                                  << QByteArray("&#233&#226&#228\x85&#263");
        QTest::newRow("135 136 137") << Bytes({135, 136, 137}) << QByteArray("\x87&#322\x89");
        QTest::newRow("139..142") << Bytes({139, 140, 141, 142})
                                  << QByteArray("\x8b&#238&#378\x8e");
        QTest::newRow("171 cp852 z acute is raw") << Bytes({171}) << Bytes({171});
        QTest::newRow("233 234 235") << Bytes({233, 234, 235}) << QByteArray("\xe9&#937\xeb");
        QTest::newRow("237 238 239 255")
            << Bytes({237, 238, 239, 255}) << QByteArray("\xed&#355\xef\xff");
        QTest::newRow("127 and 160") << Bytes({127, 160}) << QByteArray("\x7f&#225");
    }
    void lettersAndNeighbours() {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, fragment);
        QCOMPARE(TranscodePrintout(chunk), fragment);
    }

    void lineEnds_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("fragment");
        QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray("<br>");
        QTest::newRow("LF") << QByteArray("\n") << QByteArray("<br>");
        QTest::newRow("CR") << QByteArray("\r") << QByteArray();
        QTest::newRow("LF LF") << QByteArray("\n\n") << QByteArray("<br><br>");
        QTest::newRow("LF CR") << QByteArray("\n\r") << QByteArray("<br>");
        QTest::newRow("CR LF CR LF") << QByteArray("\r\n\r\n") << QByteArray("<br><br>");
        QTest::newRow("CR inside a word") << QByteArray("a\rb") << QByteArray("ab");
        QTest::newRow("CR LF LF CR") << QByteArray("a\r\n\n\rb") << QByteArray("a<br><br>b");
    }
    void lineEnds() {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, fragment);
        QCOMPARE(TranscodePrintout(chunk), fragment);
    }

    // A reference gets its ";" exactly where the next byte written would join it.
    void mend_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("fragment");
        // The literal is split because a hexadecimal escape takes in all hex digits that follow,
        // so a 5 written next to it would become part of the escape. Without the semicolon the
        // output would read as reference 2525.
        QTest::newRow("letter digit") << QByteArray(
                                             "\x81"
                                             "5")
                                      << QByteArray("&#252;5");
        QTest::newRow("letter digits") << QByteArray(
                                              "\xea"
                                              "09")
                                       << QByteArray("&#937;09");
        // The data's own semicolon must stay visible, so the reference gets one and the data's
        // follows. With a single one a browser would take it as the end of the reference.
        QTest::newRow("letter semicolon") << QByteArray("\x81;") << QByteArray("&#252;;");
        // The CR writes nothing, so the byte that decides is the 5 behind it. Looking just at the
        // next input byte would leave the reference open.
        QTest::newRow("letter CR digit") << QByteArray("\x81\r5") << QByteArray("&#252;5");
        QTest::newRow("letter CR CR semicolon") << QByteArray("\x81\r\r;") << QByteArray("&#252;;");
        QTest::newRow("space semicolon") << QByteArray(" ;") << QByteArray("&nbsp;;");
        QTest::newRow("spaces semicolon") << QByteArray("  ;") << QByteArray("&nbsp&nbsp;;");
        QTest::newRow("space CR semicolon") << QByteArray(" \r;") << QByteArray("&nbsp;;");
        // The first reference is followed by the ampersand of the second, which ends it; only the
        // second meets the digit.
        QTest::newRow("two letters then digit") << QByteArray(
                                                       "\x94\x81"
                                                       "1")
                                                << QByteArray("&#246&#252;1");
        // Nothing joins here, so the table's pieces stand as they are.
        QTest::newRow("space digit") << QByteArray(" 5") << QByteArray("&nbsp5");
        QTest::newRow("letter letter") << QByteArray("\x81\x81") << QByteArray("&#252&#252");
        QTest::newRow("letter space") << QByteArray("\x81 ") << QByteArray("&#252&nbsp");
        // The letter a is a hex digit, yet it does not extend a decimal reference. It is also why
        // the literal has to be split.
        QTest::newRow("letter a") << QByteArray(
                                         "\x81"
                                         "a")
                                  << QByteArray("&#252a");
        QTest::newRow("letter x") << QByteArray("\x81x1") << QByteArray("&#252x1");
        QTest::newRow("letter LF digit") << QByteArray("\x81\n5") << QByteArray("&#252<br>5");
        QTest::newRow("letter ampersand") << QByteArray("\x81&") << QByteArray("&#252&amp;");
        QTest::newRow("letter raw high byte") << QByteArray("\x81\x85") << QByteArray("&#252\x85");
        // Unlike CR, a NUL is written out and so stands between the reference and the digit.
        QTest::newRow("letter NUL digit")
            << Bytes({129, 0, '5'}) << Bytes({'&', '#', '2', '5', '2', 0, '5'});
        QTest::newRow("digit semicolon raw") << QByteArray("5;") << QByteArray("5;");
        QTest::newRow("ampersand semicolon") << QByteArray("&;") << QByteArray("&amp;;");
        // The ampersand from the data is escaped with its semicolon, so the hash and digit after
        // it are plain text.
        QTest::newRow("hash digit") << QByteArray("&#5") << QByteArray("&amp;#5");
    }
    void mend() {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, fragment);
        QCOMPARE(TranscodePrintout(chunk), fragment);
    }

    // The report's tail decides whether the next chunk must close its last reference.
    void joinsOpenReference_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("next");
        QTest::addColumn<bool>("joins");
        QTest::newRow("numeric digit") << QByteArray("a&#252") << '5' << true;
        QTest::newRow("numeric semicolon") << QByteArray("&#252") << ';' << true;
        QTest::newRow("numeric letter") << QByteArray("&#252") << 'a' << false;
        QTest::newRow("numeric ampersand") << QByteArray("&#252") << '&' << false;
        QTest::newRow("nbsp semicolon") << QByteArray("x&nbsp") << ';' << true;
        QTest::newRow("nbsp digit") << QByteArray("&nbsp") << '5' << false;
        QTest::newRow("closed numeric") << QByteArray("&#252;") << '5' << false;
        QTest::newRow("closed then digit") << QByteArray("&#252;5") << '5' << false;
        // Digits after a hash are not enough: here the hash follows a finished reference and not a
        // bare ampersand.
        QTest::newRow("escaped hash digit") << QByteArray("&amp;#5") << '5' << false;
        QTest::newRow("plain digits") << QByteArray("252") << '5' << false;
        QTest::newRow("amp") << QByteArray("&amp;") << ';' << false;
        QTest::newRow("break") << QByteArray("<br>") << ';' << false;
        QTest::newRow("empty") << QByteArray() << ';' << false;
    }
    void joinsOpenReference() {
        QFETCH(QByteArray, text);
        QFETCH(char, next);
        QFETCH(bool, joins);
        QCOMPARE(JoinsOpenReference(text, next), joins);
    }

    void fragmentBound() {
        // Five bytes per input byte at most, closing semicolons included.
        QByteArray worst;
        for (int i = 0; i < 1000; ++i)
            worst.append(i % 2 ? ";" : "\x81");
        // Each of the 500 pairs gives five bytes for the letter's reference and two for the
        // semicolon, its own and the closing one before it: 3500 bytes in all, against a limit of
        // 5000 for 1000 bytes of input.
        QCOMPARE(TranscodePrintout(worst).size(), 500 * 5 + 500 * 2);
        QVERIFY(TranscodePrintout(worst).size() <= 5 * worst.size());
    }
};

QTEST_APPLESS_MAIN(TestTranscode)
#include "tst_transcode.moc"
