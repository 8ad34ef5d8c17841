#pragma once
// main() for QtTest cases that need the web view: the view's URL scheme must be
// registered before the QApplication exists, so QTEST_MAIN cannot be used.
#include <QApplication>
#include <QTest>

#include "ReportView.h"

#define SCRIVET_GUITEST_MAIN(TestObject)         \
    int main(int argc, char **argv) {            \
        TReportView::PrepareBeforeApplication(); \
        QApplication app(argc, argv);            \
        TestObject tc;                           \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&tc, argc, argv);    \
    }
