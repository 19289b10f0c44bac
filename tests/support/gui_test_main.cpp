#include <gtest/gtest.h>

#include "tests/support/desktop_bus.h"

#include <QApplication>
#include <cstdlib>

#include "tests/support/test_fonts.h"

// The test main of widget tests: an offscreen Qt application, so that no test
// needs a display and no window ever appears, seeing the same fonts on every
// machine.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    tbtest::leave_the_desktop_session();
    tbtest::pin_test_fonts();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
