#include "core/params/profile_hooks.h"

#include <vector>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"

namespace tb {

namespace {

struct period_key {
    const char* key;     // in section "Application"
    const char* param;   // in the parameter store
};
constexpr period_key period_keys[] = {
    {"Begin date", "date_1"},
    {"End date", "date_2"},
    {"dlist_1", "dlist_1"},
    {"dlist_2", "dlist_2"},
};
constexpr const char* application_section = "Application";

void load_period(t_inifile& profile) {
    try {
        for (const period_key& k : period_keys)
            set_param(k.param, profile.read_string(application_section, k.key, get_param(k.param)));
    } catch (const e_abort&) {
        throw;
    } catch (const std::exception&) {
        raise_error(lang_russian ? "Не могу прочитать \"INI\" файл." : "Cannot read the \"INI\" file.");
    }
}

void save_period(t_inifile& profile) {
    try {
        for (const period_key& k : period_keys)
            profile.write_string(application_section, k.key, get_param(k.param));
    } catch (const e_abort&) {
        throw;
    } catch (const std::exception&) {
        show_info(lang_russian ? "Не могу сохранить данные в \"INI\" файл."
                               : "Cannot save the data to the \"INI\" file.");
    }
}

// The lists are made on first use with this unit's own hooks first.
std::vector<profile_hook>& loaders() {
    static std::vector<profile_hook> list{load_period};
    return list;
}
std::vector<profile_hook>& savers() {
    static std::vector<profile_hook> list{save_period};
    return list;
}

void run(std::vector<profile_hook>& hooks) {
    profile_open();
    t_inifile& profile = *user_profile();
    // By index: a hook may register further hooks, which then run too.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        profile_hook hook = hooks[i];
        if (hook) hook(profile);
    }
}

}  // namespace

void add_profile_loader(profile_hook hook) { loaders().push_back(std::move(hook)); }
void add_profile_saver(profile_hook hook) { savers().push_back(std::move(hook)); }

bool profile_load() {
    run(loaders());
    return true;
}

bool profile_save() {
    run(savers());
    return true;
}

}  // namespace tb
