// The main of the screen tests: an application with widgets, and every process-wide state (the
// screens' too) put back after each test.
#include "support/ui/ScreenSupport.h"
#include "ui/common/Controls.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    ui::installProgramFont();  // the screens are measured in the program's face
    testing_support::addProcessStateReset(testing_support::resetScreenState);
    testing_support::initTests(argc, argv);
    return RUN_ALL_TESTS();
}
