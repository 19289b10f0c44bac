#include "core/params/user_profile.h"

#include <memory>

#include "core/base/file_helpers.h"
#include "core/base/special_folders.h"
#include "core/base/text_utils.h"
#include "core/params/app_params.h"
#include "core/params/safe_file.h"

namespace tb {

namespace {

std::unique_ptr<t_inifile>& profile_object() {
    static std::unique_ptr<t_inifile> profile;
    return profile;
}

}  // namespace

t_inifile* user_profile() { return profile_object().get(); }

std::string choose_profile_file(const std::string& defaults_file,
                                const std::function<std::string(std::string_view)>& map_folder) {
    std::string user = defaults_file;
    std::string mapped_dir = map_folder ? map_folder(extract_path(user)) : std::string();
    if (!mapped_dir.empty()) {
        std::string mapped = add_backslash(mapped_dir) + extract_name(user);
        copy_file_noreplace(defaults_file, mapped);
        user = mapped;
    }
    make_path(extract_path(user));
    copy_file_noreplace(defaults_file, user);
    if (!is_regular_file(user) && is_regular_file(defaults_file)) user = defaults_file;
    return user;
}

void profile_open() {
    auto& profile = profile_object();
    if (profile) return;
    std::string user = get_param("profile user");
    if (user.empty()) {
        user = choose_profile_file(get_param("profile defs"),
                                   [](std::string_view folder) { return appdata_path(folder); });
        set_param("profile user", user);
    }
    profile = std::make_unique<t_inifile>(user);
}

void profile_close() { profile_object().reset(); }

std::string profile_read(std::string_view key) {
    t_inifile* profile = user_profile();
    return profile ? profile->read_string("string", key, "") : std::string();
}

void profile_write(std::string_view key, std::string_view value) {
    if (t_inifile* profile = user_profile()) profile->write_string("string", key, value);
}

void profile_readlist(tslst& list, std::string_view key) {
    t_inifile* profile = user_profile();
    if (!profile) return;
    std::string value = profile->read_string("strings", key, "");
    list.clear();
    std::size_t start = 0;
    for (std::size_t semi; (semi = value.find(';', start)) != std::string::npos; start = semi + 1)
        list.add(value.substr(start, semi - start));
}

void profile_writelist(const tslst& list, std::string_view key) {
    t_inifile* profile = user_profile();
    if (!profile) return;
    std::string value;
    for (std::size_t i = 0; i < list.count() && i < profile_list_max; ++i) {
        value += list[i];
        value += ';';
    }
    profile->write_string("strings", key, value);
}

}  // namespace tb
