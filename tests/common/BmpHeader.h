// SPDX-License-Identifier: MIT
#pragma once
// The 54 bytes that open a BMP file (file header and info header), for logos of any
// claimed size without their pixels.
#include <QByteArray>
#include <QtEndian>

template <typename T>
void AppendLittleEndian(QByteArray &bytes, T value) {
    const qsizetype at = bytes.size();
    bytes.resize(at + qsizetype(sizeof value));
    qToLittleEndian(value, bytes.data() + at);
}

// width x height pixels of bits each; infoSize 12 is the old header of 16-bit sizes.
// pixelBytes is what the file header says follows the headers.
inline QByteArray BmpHeader(qint32 width, qint32 height, quint16 bits, quint32 infoSize = 40,
                            quint32 pixelBytes = 0) {
    QByteArray bytes("BM");
    AppendLittleEndian<quint32>(bytes, 54 + pixelBytes);
    AppendLittleEndian<quint32>(bytes, 0);
    AppendLittleEndian<quint32>(bytes, 54);
    AppendLittleEndian<quint32>(bytes, infoSize);
    if (infoSize == 12) {
        AppendLittleEndian<qint16>(bytes, qint16(width));
        AppendLittleEndian<qint16>(bytes, qint16(height));
    } else {
        AppendLittleEndian<qint32>(bytes, width);
        AppendLittleEndian<qint32>(bytes, height);
    }
    AppendLittleEndian<quint16>(bytes, 1);
    AppendLittleEndian<quint16>(bytes, bits);
    bytes.resize(qMax<qsizetype>(bytes.size(), 54), '\0');
    return bytes;
}
