// SPDX-License-Identifier: MIT
#pragma once
// main() for QtTest cases of the main window: QTEST_MAIN's, but with the program's own
// application object (it owns the error box), which QTEST_MAIN cannot make, and the web
// view's URL scheme registered before it.
#include <QTest>

#include "ReportView.h"
#include "ScrivetApplication.h"

#define SCRIVET_APPTEST_MAIN(TestObject)         \
    int main(int argc, char **argv) {            \
        TReportView::PrepareBeforeApplication(); \
        TScrivetApplication app(argc, argv);     \
        TestObject tc;                           \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&tc, argc, argv);    \
    }
