#pragma once
// The text of a saved PDF, all pages, with its blanks and line breaks as single spaces.
#include <QPdfDocument>
#include <QString>

inline QString PdfText(const QString &path) {
    QPdfDocument pdf;
    pdf.load(path);
    QString text;
    for (int i = 0; i < pdf.pageCount(); ++i)
        text += pdf.getAllText(i).text() + u' ';
    return text.simplified();
}
