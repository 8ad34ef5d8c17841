// SPDX-License-Identifier: MIT
#pragma once
// A file written whole or not at all.
#include <QString>

class QByteArray;

// Writes pdf to path whole or not at all: an existing file of that name stays as it was
// unless the new one is complete. Empty on success, else the reason.
QString WriteWholeFile(const QByteArray &pdf, const QString &path);
