// SPDX-License-Identifier: MIT
#pragma once
// The text of a PDF, read by the PDF library the view prints with.
#include <QBuffer>
#include <QPdfDocument>
#include <QString>
#include <QStringList>

// Each page's text as the PDF holds it, page by page.
inline QStringList PdfPages(QPdfDocument &pdf) {
    QStringList pages;
    for (int i = 0; i < pdf.pageCount(); ++i)
        pages += pdf.getAllText(i).text();
    return pages;
}

// The same for a PDF in memory.
inline QStringList PdfPages(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    return PdfPages(pdf);
}

// The text of a saved PDF, all pages, with its blanks (no-break spaces too) and line
// breaks as single spaces.
inline QString PdfText(const QString &path) {
    QPdfDocument pdf;
    pdf.load(path);
    return PdfPages(pdf).join(u' ').simplified();
}
