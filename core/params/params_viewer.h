#pragma once
#include <functional>

#include "core/tables/tparam.h"

// Showing a parameter list to the user. The viewer window belongs to the
// interface kit, which installs it at start-up; the data core only hands it
// the list to show.
namespace tb {

using param_viewer = std::function<void(TParam& list)>;

// Installs the viewer (an empty function removes it).
void set_param_viewer(param_viewer viewer);

// Shows the list's visible parameters in the viewer: hidden ones (such as
// "server password") never reach it. Nothing when no viewer is installed.
void show_params(const TParam& list);

}  // namespace tb
