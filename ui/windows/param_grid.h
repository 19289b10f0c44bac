#pragma once

// The parameter viewer: a modal window with a grid over a parameter list
// (Ctrl+Shift+O in every window). Hidden parameters never reach it, and a
// value whose parameter's name holds "password" is masked.
namespace tb {

class TParam;

void show_paramgrid(const TParam& list);

// Makes show_paramgrid the viewer the parameter store shows lists in.
void install_param_viewer();

}  // namespace tb
