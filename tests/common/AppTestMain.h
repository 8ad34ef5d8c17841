#pragma once
// main() for QtTest cases of the main window: the web view's URL scheme is registered
// before the application object, which is the program's own (it owns the error box).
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
