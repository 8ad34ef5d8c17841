#pragma once
// The device's printout bytes to the HTML fragment the report page shows for them.
#include <QByteArray>

QByteArray TranscodePrintout(const QByteArray &chunk);
