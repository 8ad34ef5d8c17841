// SPDX-License-Identifier: MIT
#pragma once
// An earlier printout as its window keeps it: the parts a page holds (PrintoutParts), each
// compressed on its own. The window shows one part at a time, and the whole file held as
// it is would cost the program its size again (64 MB for a file of 64 MiB, a page of
// 1.5 MiB of it shown); a printout's text packs several times over.
#include <QByteArray>
#include <QList>
#include <QString>

QList<QByteArray> PackedParts(const QByteArray &bytes);
QByteArray UnpackedPart(const QByteArray &packed);

// The part of parts to show text in (one word, or words together on one line, as the
// window's find opens with): from when it has it, else the last that has it, else from.
int PartWithText(const QList<QByteArray> &parts, int from, const QString &text);
