#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/params/app_params.h"

// Helpers shared by the tests of the parameter store and the INI profile.
namespace paramtest {

// Puts back the store's values (and hidden state) of the given ids when the
// test ends, so tests do not leak settings into each other.
class params_guard {
public:
    explicit params_guard(std::vector<std::string> ids) : ids_(std::move(ids)) {
        tb::TParam& p = tb::app_params();
        for (const std::string& id : ids_)
            if (p.exists(id)) saved_[id] = {p.getvalue(id), p.gethidden(id)};
    }
    ~params_guard() {
        tb::TParam& p = tb::app_params();
        for (const std::string& id : ids_) {
            auto it = saved_.find(id);
            if (it == saved_.end()) continue;
            p.setvalue(id, it->second.first);
            p.sethidden(id, it->second.second);
        }
    }
    params_guard(const params_guard&) = delete;
    params_guard& operator=(const params_guard&) = delete;

private:
    std::vector<std::string> ids_;
    std::map<std::string, std::pair<std::string, bool>> saved_;
};

// The ids of a list, in record order, with their hidden flags.
inline std::vector<std::string> ids_of(const tb::TParam& params) {
    std::vector<std::string> ids;
    for (int i = 0; i < params.table().count(); ++i)
        ids.push_back(params.table().get_item(i)->gettext(tb::TParam::fi_id));
    return ids;
}

}  // namespace paramtest
