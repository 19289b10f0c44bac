#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/base/display.h"

// A display for tests: it shows nothing, records every box and every call on
// the progress window, and answers boxes from a queue that the test fills.
//
//   tbtest::recording_display screen;          // installed until it goes away
//   screen.answers.push_back(tb::box_answer::yes);
//   ... code under test ...
//   EXPECT_EQ(screen.boxes.at(0).caption, " Вопрос");
//   EXPECT_EQ(screen.bar_moves(), (std::vector<int>{1, 21, 41}));
namespace tbtest {

class recording_display : public tb::display {
public:
    // One call on the progress window.
    enum class call { show, hide, caption, range, position, redraw, dispatch };
    struct progress_call {
        call kind;
        int value = 0;         // range: maximum; position: position; show: 1 when animated
        std::string text;      // caption
    };

    // Installs itself as the current display; the destructor puts back the
    // display that was installed before.
    recording_display();
    ~recording_display() override;
    recording_display(const recording_display&) = delete;
    recording_display& operator=(const recording_display&) = delete;

    // --- what the test sets ---
    // Answers for the next boxes, first in first out. When empty, an OK box
    // is answered ok and a Yes/No box no.
    std::deque<tb::box_answer> answers;
    // Fonts that get_system_font reports; others are "cannot be read".
    std::map<tb::system_font, tb::font_desc> fonts;
    // What open_document returns.
    bool open_result = true;
    // What show_help_page returns.
    bool help_result = false;

    // --- what the code under test did ---
    std::vector<tb::box_request> boxes;
    int beeps = 0;
    std::vector<progress_call> progress;
    std::string clipboard;
    std::vector<std::string> opened;   // open_document arguments
    std::vector<std::string> helped;   // show_help_page arguments

    // The progress window as the calls left it.
    bool progress_visible = false;
    std::string progress_title;
    int bar_maximum = 0;
    int bar_position = 0;

    // Positions the bar was moved to, in order.
    std::vector<int> bar_moves() const;
    // Number of progress calls of one kind.
    int count(call kind) const;
    // Forgets everything recorded (not the answers, fonts or open_result).
    void clear();

    // tb::display
    tb::box_answer show_box(const tb::box_request& box) override;
    void beep() override;
    void progress_show(bool animate) override;
    void progress_hide() override;
    void progress_caption(const std::string& text) override;
    void progress_range(int maximum) override;
    void progress_position(int position) override;
    void progress_redraw() override;
    void progress_dispatch_one() override;
    bool get_system_font(tb::system_font which, tb::font_desc& out) override;
    void set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() override;
    bool open_document(const std::string& path_or_url) override;
    bool show_help_page(const std::string& path) override;

private:
    tb::display* previous_;
};

}  // namespace tbtest
