#include "core/params/help_path.h"

#include "core/base/display.h"
#include "core/base/messages.h"
#include "core/params/params_getters.h"
#include "core/params/safe_file.h"

#ifndef TB_CONTACT_MAIL
#define TB_CONTACT_MAIL "help@tallybrook.example"
#endif
#ifndef TB_HELP_SITE
#define TB_HELP_SITE "https://tallybrook.example"
#endif

namespace tb {

std::string help_site() {
    std::string site = TB_HELP_SITE;
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site;
}

std::string contact_mail() { return TB_CONTACT_MAIL; }

std::string GetHelpPath(std::string_view page) {
    std::string name(page);
    try {
        std::string local = get_helpdir() + name;
        if (!name.empty() && is_regular_file(local)) return local;
    } catch (const std::exception&) {
        // No help folder known: the site still has the page.
    }
    return help_site() + "/tb/help/" + name;
}

bool open_help_path(const std::string& path) {
    if (current_display().open_document(path)) return true;
    // No program on this desktop opens the page: the program shows a local
    // page itself.
    if (current_display().show_help_page(path)) return true;
    const std::string page = path.substr(path.find_last_of('/') + 1);
    show_error("Не удалось открыть страницу справки \"" + page + "\".  ");
    return false;
}

}  // namespace tb
