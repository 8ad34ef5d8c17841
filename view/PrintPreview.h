#pragma once
// The print preview of a print: the standard preview (page setup, printing to any printer)
// in a window large enough to read a whole page, with "Save as PDF..." beside "Print".
#include "PdfSave.h"

class QWidget;
class TPagePrint;

// Opens the preview of print over parent's window; returns when it is closed.
void RunPrintPreview(TPagePrint &print, QWidget *parent, const TTellUser &tell);
