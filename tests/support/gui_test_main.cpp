#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// The test main of widget tests: an offscreen Qt application, so that no test
// needs a display and no window ever appears.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
