#pragma once
#include <memory>
#include <string>

#include <QUrl>

#include "core/base/display.h"
#include "core/base/win_helpers.h"

// The display of the data core over Qt widgets: message boxes, the progress
// window, the system fonts, the clipboard and the desktop's default programs.
namespace tb {

class progress_window;

class qt_display final : public display {
public:
    // Needs the QApplication. Making it installs it as the current display,
    // marks the optional services Qt offers as present and reads the system
    // fonts; destroying it (before the QApplication) puts back what was there.
    qt_display();
    ~qt_display() override;
    qt_display(const qt_display&) = delete;
    qt_display& operator=(const qt_display&) = delete;

    progress_window& progress() { return *progress_; }

    box_answer show_box(const box_request& box) override;
    void beep() override;
    void progress_show(bool animate) override;
    void progress_hide() override;
    void progress_caption(const std::string& text) override;
    void progress_range(int maximum) override;
    void progress_position(int position) override;
    void progress_redraw() override;
    void progress_dispatch_one() override;
    bool progress_poll() override;
    bool get_system_font(system_font which, font_desc& out) override;
    void set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() override;
    bool open_document(const std::string& path_or_url) override;
    bool show_help_page(const std::string& path) override;

private:
    display* previous_;
    optional_entry_points previous_points_;
    std::unique_ptr<progress_window> progress_;
};

// A box's text for the screen: CR LF, CR and LF are each one line break.
QString box_text(const std::string& text);

// What open_document hands to the desktop: an address with a scheme as it
// is, anything else as a local file (made absolute).
QUrl document_url(const std::string& path_or_url);

}  // namespace tb
