#include "core/base/display.h"

namespace tb {

namespace {

// Used before the screen layer is installed (and in programs without one):
// boxes are answered with their safe default and nothing is shown.
class null_display final : public display {
public:
    box_answer show_box(const box_request& box) override {
        if (box.buttons == box_buttons::retry_cancel) return box_answer::cancel;
        return box.buttons == box_buttons::yes_no ? box_answer::no : box_answer::ok;
    }
    void beep() override {}
    void progress_show(bool) override {}
    void progress_hide() override {}
    void progress_caption(const std::string&) override {}
    void progress_range(int) override {}
    void progress_position(int) override {}
    void progress_redraw() override {}
    void progress_dispatch_one() override {}
    bool get_system_font(system_font, font_desc&) override { return false; }
    void set_clipboard_text(const std::string& text) override { clip_ = text; }
    std::string clipboard_text() override { return clip_; }
    bool open_document(const std::string&) override { return false; }

private:
    std::string clip_;
};

null_display g_null;
display* g_display = &g_null;

}  // namespace

display& current_display() { return *g_display; }
void install_display(display* d) { g_display = d ? d : &g_null; }

}  // namespace tb
