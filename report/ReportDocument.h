#pragma once
// The report document: the transcoded printout of every chunk since start or "Clear".
#include <QByteArray>

// Transcodes chunk, repairs "Sto-red" in its fragment and appends it to reportHtml.
void AppendChunkToReport(QByteArray &reportHtml, const QByteArray &chunk);
