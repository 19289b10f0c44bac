#pragma once
#include <string>
#include <string_view>

// Help pages: one HTML file per window, opened from the local help folder
// when it holds the page, else from the help site set for the build.
namespace tb {

// The help site's address, a build setting (TB_HELP_SITE), without a
// trailing "/".
std::string help_site();

// The address users write to for help, a build setting (TB_CONTACT_MAIL).
std::string contact_mail();

// The help folder ("help_dir") + page when that file exists there;
// otherwise help_site() + "/tb/help/" + page. Never fails and never asks
// the site whether the page exists.
std::string GetHelpPath(std::string_view page);

// Opens a help path of GetHelpPath with the desktop, else a local page in
// the program's own help window; when neither opens, the error box names
// the page: "Не удалось открыть страницу справки "<page>".". False then.
bool open_help_path(const std::string& path);

}  // namespace tb
