// SPDX-License-Identifier: MIT
#pragma once
// Saving a print as a PDF file: the name offered, the folder, and a write that leaves
// either the whole file or nothing.
#include <QDateTime>
#include <QString>
#include <functional>

class QByteArray;
class QPageLayout;
class QPageRanges;
class QWidget;
class TPagePrint;

// How the program tells the user that something failed.
using TTellUser = std::function<void(const QString &text)>;

// Asks for a file name (the suggested one, in Documents) over parent and saves print laid
// out for layout there, ".pdf" added; a failure is told. Over an existing file it asks
// first, and No brings the dialog back. True when the file was written. The name without
// the page's fields is made from nameTime (invalid: now).
bool AskAndSavePdf(TPagePrint &print, const QPageLayout &layout, QWidget *parent,
                   const TTellUser &tell, const QDateTime &nameTime = {});

// Saves print laid out for layout (and ranges) as path; a failure is told. True when the
// file was written.
bool SavePdfAs(TPagePrint &print, const QPageLayout &layout, const QPageRanges &ranges,
               const QString &path, QWidget *parent, const TTellUser &tell);
