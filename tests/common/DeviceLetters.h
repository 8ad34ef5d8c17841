// SPDX-License-Identifier: MIT
#pragma once
// The device's letters, written out here by hand apart from the transcoder's own table:
// the byte the device sends and the letter the page shows for it.
#include <QByteArray>

struct TDeviceLetter {
    unsigned char byte;
    char16_t letter;
};

inline constexpr TDeviceLetter kDeviceLetters[] = {
    {129, u'ü'}, {130, u'é'}, {131, u'â'}, {132, u'ä'}, {134, u'ć'}, {136, u'ł'}, {140, u'î'},
    {141, u'ź'}, {148, u'ö'}, {152, u'ś'}, {157, u'Ł'}, {160, u'á'}, {161, u'í'}, {162, u'ó'},
    {163, u'ú'}, {165, u'ą'}, {169, u'ę'}, {173, u'ş'}, {182, u'Â'}, {184, u'Ş'}, {198, u'Ă'},
    {199, u'ă'}, {215, u'Î'}, {221, u'Ţ'}, {228, u'ń'}, {234, u'Ω'}, {238, u'ţ'},
};

// The letter for byte, or 0 if byte is no device letter.
inline constexpr char16_t DeviceLetter(unsigned char byte) {
    for (const TDeviceLetter &row : kDeviceLetters) {
        if (row.byte == byte)
            return row.letter;
    }
    return 0;
}

// The numeric reference the report writes for a device letter ("&#252" for 129).
inline QByteArray DeviceLetterReference(const TDeviceLetter &row) {
    return "&#" + QByteArray::number(int(row.letter));
}
