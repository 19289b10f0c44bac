#include <gtest/gtest.h>

#include "tests/support/desktop_bus.h"

// The plain test main. Test support objects (the engine root, the recording
// display) are made on first use, so a test that needs none pays for none.
int main(int argc, char** argv) {
    tbtest::leave_the_desktop_session();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
