#include "platform/registry/registry.h"

#include <cstdlib>

#include "core/base/special_folders.h"
#include "core/base/utf8.h"
#include "platform/registry/registry_hive.h"

namespace tb {

namespace {

registry_failure_handler& failure_handler() {
    static registry_failure_handler handler;
    return handler;
}

std::string key_title(reg_hive hive, std::string_view path) {
    std::string title = hive_name(hive);
    if (!path.empty()) title += "\\" + std::string(path);
    return title;
}

}  // namespace

const char* hive_name(reg_hive hive) {
    switch (hive) {
        case reg_hive::local_machine: return "HKEY_LOCAL_MACHINE";
        case reg_hive::current_user: return "HKEY_CURRENT_USER";
    }
    return "HKEY_LOCAL_MACHINE";
}

std::string registry_folder() {
    const char* dir = std::getenv("TALLYBROOK_REGISTRY_DIR");
    std::string folder;
    if (dir && *dir) {
        folder = dir;
    } else {
        folder = folder_of_kind(folder_kind::config);
        if (folder.empty()) folder = "./";
        folder += "norvane inc/Tallybrook";
    }
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string hive_file(reg_hive hive) { return registry_folder() + hive_name(hive) + ".ini"; }

registry_failure_handler set_registry_failure_handler(registry_failure_handler handler) {
    registry_failure_handler previous = std::move(failure_handler());
    failure_handler() = std::move(handler);
    return previous;
}

t_regaccess::t_regaccess(reg_hive root) : root_(root) {}

void t_regaccess::set_root(reg_hive root) {
    close_key();
    root_ = root;
}

bool t_regaccess::fail(const std::string& text) {
    error_ = text;
    if (const registry_failure_handler& handler = failure_handler()) {
        try {
            handler(text);
        } catch (...) {
            // Reporting a failure must not become a failure of its own.
        }
    }
    return false;
}

bool t_regaccess::open_key(std::string_view path, bool can_create) {
    close_key();
    error_.clear();
    const std::string key = reg::normalise_path(path);
    if (key.empty())
        return fail("Не удалось открыть раздел реестра \"" + key_title(root_, path) + "\": пустой путь раздела");
    const std::string file = hive_file(root_);
    reg::hive_data hive;
    std::string reason;
    if (!reg::load_hive(file, hive, reason))
        return fail("Не удалось открыть раздел реестра \"" + key_title(root_, key) + "\": " + reason);
    if (!hive.exists(key)) {
        if (!can_create) return false;
        auto create = [&key](reg::hive_data& h) {
            if (h.exists(key)) return false;
            h.obtain(key);
            return true;
        };
        if (!reg::update_hive(file, hive_name(root_), create, hive, reason))
            return fail("Не удалось создать раздел реестра \"" + key_title(root_, key) + "\": " + reason);
    }
    open_ = true;
    path_ = key;
    values_.clear();
    if (const reg::key_section* section = hive.find(key))
        for (const reg::value_entry& v : section->values) values_.push_back({v.name, v.value});
    return true;
}

void t_regaccess::close_key() {
    open_ = false;
    path_.clear();
    values_.clear();
}

bool t_regaccess::key_exists(std::string_view path) const {
    const std::string key = reg::normalise_path(path);
    if (key.empty()) return false;
    reg::hive_data hive;
    std::string reason;
    return reg::load_hive(hive_file(root_), hive, reason) && hive.exists(key);
}

bool t_regaccess::value_exists(std::string_view name) const {
    std::string ignored;
    return read_string(name, ignored);
}

bool t_regaccess::read_string(std::string_view name, std::string& out) const {
    if (!open_) return false;
    for (const entry& v : values_)
        if (utf8::iequals(v.name, name)) {
            out = v.value;
            return true;
        }
    return false;
}

bool t_regaccess::write_string(std::string_view name, std::string_view value) {
    return write_strings({{std::string(name), std::string(value)}});
}

bool t_regaccess::write_strings(const std::vector<std::pair<std::string, std::string>>& values) {
    error_.clear();
    std::string names;
    for (const auto& v : values) names += (names.empty() ? "\"" : ", \"") + v.first + "\"";
    const std::string what = "Не удалось записать " + names + " в раздел реестра \"";
    if (!open_) return fail(what + hive_name(root_) + "\": раздел не открыт");
    auto change = [this, &values](reg::hive_data& h) {
        reg::key_section& section = h.obtain(path_);
        bool changed = false;
        for (const auto& [name, value] : values) {
            const reg::value_entry* v = reg::find_value(section, name);
            if (v && v->value == value) continue;
            reg::set_value(section, name, value);
            changed = true;
        }
        return changed;
    };
    reg::hive_data hive;
    std::string reason;
    if (!reg::update_hive(hive_file(root_), hive_name(root_), change, hive, reason))
        return fail(what + key_title(root_, path_) + "\": " + reason);
    values_.clear();
    if (const reg::key_section* section = hive.find(path_))
        for (const reg::value_entry& v : section->values) values_.push_back({v.name, v.value});
    return true;
}

}  // namespace tb
