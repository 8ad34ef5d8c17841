#pragma once
// A printout's bytes as the page reads them, for finding a printout by its text.
#include <QString>

class QByteArray;

// The text of the page that the bytes make: device letters as themselves, CR dropped,
// LF a line end, every blank a space, NUL dropped, other high bytes as Latin-1.
QString PrintoutText(const QByteArray &bytes);
