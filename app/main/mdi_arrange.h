#pragma once

class QMdiArea;

namespace tb {

// Cascades the child windows from the top left corner, each shifted by a
// title bar's height and all of one size that keeps the last one inside the
// area. (The toolkit's own cascade takes the windows' size hints, which are
// tiny for windows laid out by hand.)
void cascade_child_windows(QMdiArea* area);

// Child windows share one maximised state, as the platform's MDI frames do:
// when a maximised child closes, the one that comes forward is maximised
// too instead of showing at its small normal size.
void keep_children_maximized(QMdiArea* area);

}  // namespace tb
