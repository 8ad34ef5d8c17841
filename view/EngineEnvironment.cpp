// SPDX-License-Identifier: MIT
#include "EngineEnvironment.h"

#include <QByteArray>
#include <QtGlobal>

void SetEngineEnvironment() {
    // Without it the engine shows a screen reader nothing of the page on Linux.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // The page's scripts may collect its garbage (scroll.js): the engine collects late, and a
    // long page reopened, resized or zoomed held about as much again in garbage.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--expose-gc"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.append(" --js-flags=--expose-gc").trimmed());
}
