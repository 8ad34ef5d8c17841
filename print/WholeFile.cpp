// SPDX-License-Identifier: MIT
#include "WholeFile.h"

#include <QByteArray>
#include <QSaveFile>

QString WriteWholeFile(const QByteArray &pdf, const QString &path) {
    // Unbuffered, written until the system refuses: a full disk may take part of a write
    // without a word, and the failure of a buffered write at the end would go unnoticed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qsizetype done = 0; done < pdf.size();) {
        const qint64 written = file.write(pdf.constData() + done, pdf.size() - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    return file.commit() ? QString() : file.errorString();
}
