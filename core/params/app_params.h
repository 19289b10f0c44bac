#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/formats.h"
#include "core/tables/tparam.h"

// The program-wide parameter store: one named parameter list for the whole
// process, holding where the program and its folders are, which database and
// server it talks to, who is logged in, the default filter period and a few
// switches. It is made on first use with every default value, caption and
// type; the application shell fills in the real values during start-up.
//
// Hidden parameters (such as "server password") are kept out of everything
// that lists or prints parameters generally: get_param does not give them
// (it raises the not-found error as for a missing one), and the viewer and
// other listings see only the visible records (visible_params). A caller
// that needs a hidden value asks for it by name with get_hidden_param.
namespace tb {

// What the defaults are computed from.
struct app_environment {
    std::string program_file;         // full path of the running program
    std::vector<std::string> args;    // command-line arguments after the program
    tdatetime today = 0;              // the date of "date_2"
    std::string computer_name;        // "mashname"
    std::string default_charset;      // "default_charset"
};

// The environment of this process: /proc/self/exe, /proc/self/cmdline, the
// clock, the host name and the character set of the locale.
app_environment current_environment();

// "(" + number + ") " + name of the desktop's default character set: the
// Russian one for a Russian locale, else the default one.
std::string default_charset_text(bool russian);

// Appends every parameter of the store, in order, with its default value,
// caption and type, to the list.
void fill_app_params(TParam& params, const app_environment& env);

// The store, made on first use from current_environment().
TParam& app_params();

// Sets the value, appending the parameter when missing. "server password"
// is always hidden; a hidden parameter stays hidden.
void set_param(std::string_view id, std::string_view value);
// The value of a visible parameter; a missing or hidden one raises the
// list's not-found error naming the id.
std::string get_param(std::string_view id);
// Sets the value and hides the parameter.
void set_hidden_param(std::string_view id, std::string_view value);
// The value of any parameter, hidden or not: the explicit way to read a
// hidden value such as the database password. A missing one raises.
std::string get_hidden_param(std::string_view id);

// True for the ids that the store always hides.
bool always_hidden(std::string_view id);

// A copy of the list's visible parameters (id, value, caption, type), in
// order: what viewers, logs and other generic listings may show.
std::unique_ptr<TParam> visible_params(const TParam& params);

}  // namespace tb
