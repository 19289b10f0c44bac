#include "shell/input_checks.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Records the notes the checks show.
struct recording_notes : tb::input_notes {
    struct note {
        QWidget* control;
        std::string title, text;
    };
    std::vector<note> notes;
    void show_note(QWidget* control, const std::string& text) override { notes.push_back({control, "", text}); }
    void note_error(QWidget* control, const std::string& title, const std::string& text) override {
        notes.push_back({control, title, text});
    }
};

class InputChecksTest : public ::testing::Test {
protected:
    void SetUp() override { previous = tb::install_input_notes(&sink); }
    void TearDown() override { tb::install_input_notes(previous); }

    recording_notes sink;
    tb::input_notes* previous = nullptr;
    QLineEdit edit;
};

TEST_F(InputChecksTest, AnApostropheIsRefusedAtItsControl) {
    for (const char* text : {"", "Иванов", "д\"Артаньян", "a;b--c"}) EXPECT_NO_THROW(tb::CheckNoQuote(&edit, text)) << text;
    EXPECT_TRUE(sink.notes.empty());
    for (const char* text : {"O'Brien", "'", "Д'Артаньян"}) {
        EXPECT_THROW(tb::CheckNoQuote(&edit, text), tb::e_abort) << text;
        ASSERT_FALSE(sink.notes.empty());
        EXPECT_EQ(sink.notes.back().control, &edit);
        EXPECT_EQ(sink.notes.back().text, "Недопустимый символ в строке.");
    }
    EXPECT_EQ(sink.notes.size(), 3u);
}

TEST_F(InputChecksTest, OnlyNumbersFromZeroUpPass) {
    for (const char* text : {"0", "0.00", "12.5", " 7 ", ".5"}) EXPECT_NO_THROW(tb::CheckNonNegative(&edit, text)) << text;
    EXPECT_TRUE(sink.notes.empty());
    // Letters are no part of an amount: "1e3" is refused, not read as 1000.
    for (const char* text : {"-0.01", "-5", "", "abc", "12,5", "1 000", "nan", "inf", "1e3", "1.2.3", "+"}) {
        EXPECT_THROW(tb::CheckNonNegative(&edit, text), tb::e_abort) << text;
        ASSERT_FALSE(sink.notes.empty());
        EXPECT_EQ(sink.notes.back().control, &edit);
        EXPECT_EQ(sink.notes.back().title, "Недопустимое значение.");
        EXPECT_EQ(sink.notes.back().text, "Значение должно быть неотрицательным числом.");
    }
}

TEST(InputChecks, WithoutBalloonsTheNoteComesAsAWarningBox) {
    tbtest::recording_display screen;
    EXPECT_THROW(tb::CheckNonNegative(nullptr, "-1"), tb::e_abort);
    EXPECT_THROW(tb::CheckNoQuote(nullptr, "'"), tb::e_abort);
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[0].caption, " Внимание");
    EXPECT_EQ(screen.boxes[0].text, "Недопустимое значение.\rЗначение должно быть неотрицательным числом.");
    EXPECT_EQ(screen.boxes[1].text, "Недопустимый символ в строке.");
}

}  // namespace
