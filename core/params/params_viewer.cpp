#include "core/params/params_viewer.h"

#include "core/params/app_params.h"

namespace tb {

namespace {

param_viewer& installed_viewer() {
    static param_viewer viewer;
    return viewer;
}

}  // namespace

void set_param_viewer(param_viewer viewer) { installed_viewer() = std::move(viewer); }

void show_params(const TParam& list) {
    param_viewer viewer = installed_viewer();
    if (!viewer) return;
    std::unique_ptr<TParam> shown = visible_params(list);
    viewer(*shown);
}

}  // namespace tb
