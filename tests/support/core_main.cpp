// The main of the procedure tests: no widgets, a GUI application only for the fonts of the report
// renderer, and every process-wide state put back after each test.
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    testing_support::initTests(argc, argv);
    return RUN_ALL_TESTS();
}
