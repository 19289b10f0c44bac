#pragma once
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"

class QMdiArea;

namespace wintest {

// Every window test: a recording display (no box ever shows), a fresh INI
// profile in a temporary folder, and the MDI area of a stand-in main window.
class windows_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the action inside the next modal loop, once the loop runs. When
    // the window is still modal some seconds later the test has failed: the
    // window is then closed by force, so that no test ever blocks.
    void on_modal(std::function<void(QWidget* window)> action);

    // Presses a key on the widget as the keyboard would (key preview first).
    static void press(QWidget* target, int qt_key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      unsigned scancode = 0, const QString& text = QString());

    std::string profile_text() const;

    tbtest::temp_dir dir{"tbwindows"};
    std::unique_ptr<tbtest::recording_display> screen;
    std::unique_ptr<QWidget> main_window;
    QMdiArea* mdi = nullptr;
};

// Set by a window of the tests to let any close pass (the safety net).
extern bool force_close;

}  // namespace wintest
