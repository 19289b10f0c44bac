#include <gtest/gtest.h>

#include <QApplication>

#include "ui/vcl/fonts.h"
#include "ui/vcl/pictures.h"

namespace {

// What the program's application object sets up, for tests that run under a
// plain application: the face substitutions, the bundled pictures and one
// fixed widget style, so that pictures of widgets do not depend on the desktop.
class ui_environment : public ::testing::Environment {
public:
    void SetUp() override {
        QApplication::setStyle(QStringLiteral("Fusion"));
        tb::vcl::install_font_substitutions();
        tb::vcl::init_pictures();
    }
};

[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new ui_environment);

}  // namespace
