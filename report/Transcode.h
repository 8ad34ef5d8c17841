// SPDX-License-Identifier: MIT
#pragma once
// The device's printout bytes to the HTML fragment the report page shows for them.
#include <QByteArray>
#include <QString>

// One piece per byte: 27 device letters as numeric references and every space as
// "&nbsp" (both without semicolon), CR dropped, LF as "<br>", "&", "<" and ">" as their
// complete named references, every other byte unchanged. A reference is closed with ";"
// only where the next byte written would otherwise join it (a digit or ";" after a
// numeric reference, a ";" after "&nbsp").
QByteArray TranscodePrintout(const QByteArray &chunk);

// True when text ends with a reference left open that next would join; text must be
// made of fragments, where every "&" starts a reference.
bool JoinsOpenReference(const QByteArray &text, char next);

// The text the page shows for the fragment of chunk, from the same table: each device
// letter as itself, each blank as a no-break space, a tab as a space, LF as "\n", CR dropped, every
// other byte as windows-1252 reads it. NUL stays in (as U+0000), as it does in the fragment, for
// the "Sto-red" repair to see; the page drops it (PrintoutText).
QString TranscodeToText(const QByteArray &chunk);
