#pragma once
#include <memory>
#include <string>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/base/progress.h"

// Message boxes, raising errors, and the stored words for yes and no. Boxes
// go through the installed display (core/base/display.h): no owner window,
// task-modal and topmost, first button the default, captions in the
// program's language (lang_russian()). Error and question boxes first close
// one open progress level.
namespace tb {

// The stored forms of yes/no values in settings and parameter lists:
// boln_text[false] is "Нет", boln_text[true] is "Да".
inline constexpr const char* boln_text[2] = {"Нет", "Да"};

// " Внимание", OK.
void show_warning(const std::string& text);
// " Внимание", Yes/No: returns on Yes, raises e_abort otherwise.
void confirm_warning(const std::string& text);
// " Информация", OK.
void show_info(const std::string& text);
// " Ошибка", OK.
void show_error(const std::string& text);
// show_error, then raises e_abort.
[[noreturn]] void error_abort(const std::string& text);
// " Вопрос", Yes/No: true on Yes.
bool ask_question(const std::string& text);
// " Вопрос", Yes/No: returns on Yes, raises e_abort otherwise.
void confirm_question(const std::string& text);
// " Ошибка БД" with the icon "XDBERROR", through show_iconbox.
void show_dberror(const std::string& text);
// show_dberror with "Повторить" and "Отмена": true on "Повторить".
bool ask_retry_dberror(const std::string& text);
// Beeps, then shows an OK box with the caption as given and the program's
// icon resource of that name.
void show_iconbox(const std::string& caption, const std::string& text,
                  const std::string& icon_resource);
// show_error with the system's text for the last error (errno).
void show_lasterror();
// show_error, then ends the process with a failure exit code. Process-wide
// objects are still finalised (std::exit); windows are not asked to close.
[[noreturn]] void halt_error(const std::string& text);

// Raises e_error with the text, first closing one open progress level.
[[noreturn]] void raise_error(const std::string& text);

// Sets the variable to null first, then frees what it held.
template <class T>
void free_and_nil(T*& object) {
    T* held = object;
    object = nullptr;
    delete held;
}

template <class T, class D>
void free_and_nil(std::unique_ptr<T, D>& object) {
    object.reset();   // reset() clears the pointer before it deletes
}

}  // namespace tb
