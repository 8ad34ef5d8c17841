// SPDX-License-Identifier: MIT
#pragma once
// A check this machine cannot make (a tool is missing, a tmpfs cannot be mounted without
// root) is skipped on a developer's machine; under CI, whose set-up installs every tool
// the suite uses and which runs as root, it fails.
#include <QTest>

inline bool ScrivetUnderCi() {
    const QByteArray ci = qgetenv("CI");
    return !ci.isEmpty() && ci != "false" && ci != "0";
}

#define SCRIVET_SKIP_OR_FAIL(why)                               \
    do {                                                        \
        if (ScrivetUnderCi())                                   \
            QFAIL(why " (CI is set: skipping is not allowed)"); \
        QSKIP(why);                                             \
    } while (false)
