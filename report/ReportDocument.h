// SPDX-License-Identifier: MIT
#pragma once
// The report document: the transcoded printout of every chunk since start or "Clear".
#include <QByteArray>
#include <QString>

// Every "Sto-red" becomes "Stored", left to right, never overlapping.
QByteArray RepairStored(QByteArray fragment);

// Transcodes chunk, repairs "Sto-red" in its fragment and appends it to reportHtml,
// closing a reference at the end of reportHtml that the fragment would otherwise join.
void AppendChunkToReport(QByteArray &reportHtml, const QByteArray &chunk);

// The text a reader sees on the page of a printout of bytes (the earlier printouts' list
// and filter read it): the transcoder's text of it, "Sto-red" repaired as on the page,
// NUL dropped as the browser drops it.
QString PrintoutText(const QByteArray &bytes);
