#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/support/desktop_session.h"

namespace tbtest {

// Polls until the condition holds or the time is up.
bool wait_until(const std::function<bool()>& condition, int milliseconds = 30000);

// The keyboard and the eyes of a test on its desktop: windows found by
// their titles, keys and text typed with xdotool, screenshots.
class desktop_driver {
public:
    explicit desktop_driver(const desktop_session& desk) : desk_(desk) {}

    // The id of a shown window whose title holds the text, or "".
    std::string window(const std::string& title) const;
    std::string active_window() const;
    std::string title_of(const std::string& id) const;
    // Waits until the active window's title holds the text; its id, or "".
    std::string wait_active(const std::string& title) const;
    // The managed windows from the bottom of the stack to the top.
    std::vector<std::string> stacking() const;
    void type(const std::string& text) const;
    void key(const std::string& name) const;
    // A picture of the whole screen in the build folder.
    void screenshot(const std::string& name) const;

private:
    const desktop_session& desk_;
};

}  // namespace tbtest
