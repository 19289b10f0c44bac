#pragma once
// A fresh database, the user "people id" 1, the notes of the pages' checks
// recorded with the control they point at, and helpers that fill a page's
// controls by name.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/input_checks.h"
#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"
#include "ui/controls/simple_controls.h"

namespace pagetest {

class note_recorder : public tb::input_notes {
public:
    struct note {
        std::string control, title, text;
    };
    std::vector<note> notes;
    void show_note(QWidget* control, const std::string& text) override;
    void note_error(QWidget* control, const std::string& title, const std::string& text) override;
};

using key_values = std::vector<std::pair<std::string, std::string>>;

class PageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A list of the keys and values.
    static void fill(tb::TParam& list, const key_values& values);
    // A dialog set up on the page over the list, not shown.
    std::unique_ptr<tb::TV_FormUpdtN> open(const std::string& page, tb::TParam& list);
    // The text of the line edit (or combo) of that name.
    static void set_text(tb::TV_FormUpdtN& d, const std::string& name, const std::string& text);
    // Runs the page's save: "" when it passed, else the note as
    // "control|title|text" (the text empty for plain notes), or the
    // message of an error.
    std::string save(tb::TV_FormUpdtN& d);
    // Opens the page over a list of the values, types the edits and saves.
    std::string save_with(const std::string& page, const key_values& values, const key_values& edits);
    // The dialog shown modally; the action runs on it once it is up.
    bool show(tb::TParam& list, const std::string& page, std::function<void(tb::TV_FormUpdtN&)> action);

    std::unique_ptr<tbtest::schema_database> db;
    note_recorder notes;
    tbtest::recording_display screen;
};

}  // namespace pagetest
