#pragma once
// A realistic printout of a battery tester and a code reader, with every byte value
// in it, and the checks every report text must pass. Shared by tests, fuzzer, bench.
#include <QByteArray>
#include <QString>

inline QByteArray PrintoutFixture() {
    QByteArray printout(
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
    for (int byte = 0; byte < 256; ++byte)
        printout.append(static_cast<char>(byte));
    printout.append(QByteArray(1, '\0') + "after NUL\r\n   tail without line end \xea");
    return printout;
}

// Why text is not a valid report text, or empty: no CR or LF, no markup but "<br>",
// and every "&" starts one of the references the transcoder writes.
inline QString ReportTextFault(const QByteArray &text) {
    static const QByteArray kCodePoints[] = {
        "252", "233", "226", "228", "263", "322", "238", "378", "246",
        "347", "321", "225", "237", "243", "250", "261", "281", "351",
        "194", "350", "258", "259", "206", "354", "324", "937", "355",
    };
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
            for (const QByteArray &code : kCodePoints)
                known = known || rest.startsWith("&#" + code);
            if (!known)
                return QStringLiteral("unknown reference at %1").arg(i);
        }
    }
    return {};
}
