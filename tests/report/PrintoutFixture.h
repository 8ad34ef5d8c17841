// SPDX-License-Identifier: MIT
#pragma once
// A realistic printout of a battery tester and a code reader, with every byte value
// in it, and the checks every report text must pass. Shared by tests, fuzzer, bench.
#include <QByteArray>
#include <QString>

#include "DeviceLetters.h"

// The lines of one printout, text only.
inline QByteArray PrintoutLines() {
    return QByteArray(
        "      RX730 BATTERY TEST\r\n"
        "Date: 2024-03-01  10:42\r\n"
        "--------------------------------\r\n"
        "Battery type :  Flooded\r\n"
        "Rated        :  540 A EN\r\n"
        "Measured     :  512 A EN\r\n"
        "Voltage      :  12.61 V\r\n"
        "Internal R   :  4.52 m\xea\r\n"
        "SOH ;  87% ; SOC ; 92%\r\n"
        "Result: GOOD - RECHARGE\r\n"
        "\r\n"
        "Stored Codes\r\n"
        "P0420 <Catalyst> & O2 Sensor\r\n"
        "MIL Status \tOFF\r\n"
        "Temp.\x94l: 90;C\n"
        "Pr\x81"
        "fung 1\x81"
        "2\r\n"
        "Wynik: Bateria sprawna, b\x88\xa9"
        "dy: 0\r\n"
        "\x9d\xa2"
        "d\x8d"
        "1 ;\r\r\n"
        "\b\b1\r\n"
        "\x07\x1b[0m\r\n"
        "Spannung:\x81;\r\n"
        "\x81\r"
        "5 \r;\r\n"
        "\n\n");
}

// The printout lines, every byte value and a last line without its line end.
inline QByteArray PrintoutFixture() {
    QByteArray printout = PrintoutLines();
    for (int byte = 0; byte < 256; ++byte)
        printout.append(static_cast<char>(byte));
    printout.append(QByteArray(1, '\0') + "after NUL\r\n   tail without line end \xea");
    return printout;
}

// The text a reader of the page sees in a report text: references are read the way an
// HTML reader does, where one written without ";" takes every digit that follows it
// and swallows a ";" right behind it.
inline QString ReaderText(const QByteArray &html) {
    QString text;
    qsizetype i = 0;
    const auto skipSemicolon = [&] {
        if (i < html.size() && html.at(i) == ';')
            ++i;
    };
    while (i < html.size()) {
        const QByteArray rest = html.mid(i, 5);
        if (rest.startsWith("&#") && rest.size() > 2 && rest.at(2) >= '0' && rest.at(2) <= '9') {
            qsizetype end = i + 2;
            while (end < html.size() && html.at(end) >= '0' && html.at(end) <= '9')
                ++end;
            const uint code = html.mid(i + 2, end - i - 2).left(7).toUInt();
            text += code <= 0xffff ? QChar(char16_t(code)) : QChar(0xfffd);
            i = end;
            skipSemicolon();
        } else if (rest.startsWith("&nbsp")) {
            text += QChar(0xa0);
            i += 5;
            skipSemicolon();
        } else if (rest.startsWith("&amp;")) {
            text += u'&';
            i += 5;
        } else if (rest.startsWith("&lt;") || rest.startsWith("&gt;")) {
            text += rest.at(1) == 'l' ? u'<' : u'>';
            i += 4;
        } else if (rest.startsWith("<br>")) {
            text += u'\n';
            i += 4;
        } else {
            text += QChar(char16_t(uchar(html.at(i))));
            ++i;
        }
    }
    return text;
}

// What the device printed, as the page must show it: CR dropped, spaces as no-break
// spaces, the device letters as themselves, "Sto-red" repaired.
inline QString ExpectedReaderText(const QByteArray &printout) {
    QString text;
    for (const char ch : printout) {
        const auto byte = uchar(ch);
        if (byte == '\r')
            continue;
        const char16_t letter = DeviceLetter(byte);
        text += byte == ' ' ? QChar(0xa0) : QChar(letter ? letter : char16_t(byte));
    }
    return text.replace(QStringLiteral("Sto-red"), QStringLiteral("Stored"));
}

// Why text is not a valid report text, or empty: no CR or LF, no markup but "<br>",
// and every "&" starts one of the references the transcoder writes.
inline QString ReportTextFault(const QByteArray &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r' || c == '\n')
            return QStringLiteral("line end at %1").arg(i);
        if (c == '<') {
            if (text.mid(i, 4) != "<br>")
                return QStringLiteral("markup at %1").arg(i);
            i += 3;
        } else if (c == '>') {
            return QStringLiteral("stray '>' at %1").arg(i);
        } else if (c == '&') {
            const QByteArray rest = text.mid(i, 6);
            bool known = rest.startsWith("&nbsp") || rest.startsWith("&amp;") ||
                         rest.startsWith("&lt;") || rest.startsWith("&gt;");
            for (const TDeviceLetter &row : kDeviceLetters)
                known = known || rest.startsWith(DeviceLetterReference(row));
            if (!known)
                return QStringLiteral("unknown reference at %1").arg(i);
        }
    }
    return {};
}
