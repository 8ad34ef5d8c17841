#include "ReportDocument.h"

// Placeholder until the transcoder lands.
void AppendChunkToReport(QByteArray &reportHtml, const QByteArray &chunk)
{
    reportHtml.append(chunk);
}
