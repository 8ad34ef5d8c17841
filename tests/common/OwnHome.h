// SPDX-License-Identifier: MIT
#pragma once
// A home of the test's own, with a Documents folder for the save dialog to open in, so
// that saves neither read nor write the real one.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline bool UseOwnHome(const QTemporaryDir &home) {
    if (!home.isValid())
        return false;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    return QDir(home.path()).mkpath(QStringLiteral("Documents"));
}
