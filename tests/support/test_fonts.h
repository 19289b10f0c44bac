#pragma once

namespace tbtest {

// Lets the process see only the fonts of fonts-dejavu-core (sans, serif and
// mono, regular and bold), so that text measured by a test is the same
// whichever other font packages the machine has. Call before the Qt
// application exists; nothing happens when those fonts are missing.
void pin_test_fonts();

}  // namespace tbtest
