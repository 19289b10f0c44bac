#pragma once
#include "ui/vcl/canvas.h"

// Saving a canvas's font, pen and brush around a drawing routine. Stores
// nest: each restore gives back what its store saved. A store made while
// another is open, and a restore that is not the last open one, write a
// warning to the chart log ("warning: store canvas is N", "warning: restore
// canvas is N" with the nesting counter before the call) and go on.
namespace tb::chart {

void StoreCanvas(vcl::Canvas& canvas);
// Without an open store the canvas keeps what it has.
void RestoreCanvas(vcl::Canvas& canvas);
// The nesting counter: stores less restores so far.
int canvas_store_count();

}  // namespace tb::chart
