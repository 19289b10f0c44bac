#include "core/base/messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/base/display.h"
#include "core/base/utf8.h"

namespace tb {

namespace {

const char* caption(const char* russian, const char* english) {
    return lang_russian() ? russian : english;
}

const char* warning_caption() { return caption(" Внимание", " Warning"); }
const char* info_caption() { return caption(" Информация", " Information"); }
const char* error_caption() { return caption(" Ошибка", " Error"); }
const char* question_caption() { return caption(" Вопрос", " Question"); }
const char* dberror_caption() { return caption(" Ошибка БД", " DB Exception"); }

box_answer show_box(const char* box_caption, const std::string& text, box_icon icon,
                    box_buttons buttons) {
    box_request box;
    box.caption = box_caption;
    box.text = text;
    box.icon = icon;
    box.buttons = buttons;
    return current_display().show_box(box);
}

// Error and question boxes must not sit under the topmost progress window.
void close_progress_level() {
    if (progress_active()) hide_progress();
}

}  // namespace

void show_warning(const std::string& text) {
    show_box(warning_caption(), text, box_icon::exclamation, box_buttons::ok);
}

void confirm_warning(const std::string& text) {
    if (show_box(warning_caption(), text, box_icon::exclamation, box_buttons::yes_no) !=
        box_answer::yes)
        throw e_abort();
}

void show_info(const std::string& text) {
    show_box(info_caption(), text, box_icon::information, box_buttons::ok);
}

void show_error(const std::string& text) {
    close_progress_level();
    show_box(error_caption(), text, box_icon::stop, box_buttons::ok);
}

void error_abort(const std::string& text) {
    show_error(text);
    throw e_abort();
}

bool ask_question(const std::string& text) {
    close_progress_level();
    return show_box(question_caption(), text, box_icon::exclamation, box_buttons::yes_no) ==
           box_answer::yes;
}

void confirm_question(const std::string& text) {
    if (!ask_question(text)) throw e_abort();
}

void show_dberror(const std::string& text) {
    close_progress_level();
    show_iconbox(dberror_caption(), text, "XDBERROR");
}

bool ask_retry_dberror(const std::string& text) {
    close_progress_level();
    display& d = current_display();
    d.beep();
    box_request box;
    box.caption = dberror_caption();
    box.text = text;
    box.icon = box_icon::user;
    box.buttons = box_buttons::retry_cancel;
    box.icon_resource = "XDBERROR";
    return d.show_box(box) == box_answer::retry;
}

void show_iconbox(const std::string& caption_text, const std::string& text,
                  const std::string& icon_resource) {
    display& d = current_display();
    d.beep();
    box_request box;
    box.caption = caption_text;
    box.text = text;
    box.icon = box_icon::user;
    box.buttons = box_buttons::ok;
    box.icon_resource = icon_resource;
    d.show_box(box);
}

void show_lasterror() {
    const int code = errno;
    std::string text = std::strerror(code);
    // The system's text follows the locale's codeset; keep the box readable
    // when that is not UTF-8.
    if (!utf8::valid(text)) {
        const char* plain = strerrordesc_np(code);
        text = plain ? plain : "Error " + std::to_string(code);
    }
    show_error(text);
}

void halt_error(const std::string& text) {
    show_error(text);
    std::exit(EXIT_FAILURE);
}

void raise_error(const std::string& text) {
    close_progress_level();
    throw e_error(text);
}

}  // namespace tb
