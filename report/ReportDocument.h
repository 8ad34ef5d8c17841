#pragma once
// The report document: the transcoded printout of every chunk since start or "Clear".
#include <QByteArray>

// Every "Sto-red" becomes "Stored", left to right, never overlapping.
QByteArray RepairStored(QByteArray fragment);

// Transcodes chunk, repairs "Sto-red" in its fragment and appends it to reportHtml,
// closing a reference at the end of reportHtml that the fragment would otherwise join.
void AppendChunkToReport(QByteArray &reportHtml, const QByteArray &chunk);
