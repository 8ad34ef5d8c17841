#include "Transcode.h"

// Placeholder until the transcoder lands.
QByteArray TranscodePrintout(const QByteArray &chunk)
{
    return chunk;
}
