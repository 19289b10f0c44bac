// The points where the in-place editing of records joins the grid: the grid
// core calls them when the cursor moves, the focus leaves or a cell is
// clicked. Until cells are made editable they keep the record untouched:
// no cell can be edited, so there is nothing to commit or post.
#include "ui/grid/memo_grid.h"

namespace tb {

void t_grid::prepareedit(int col, int row) {
    editinfo.row = row;
    editinfo.col = col;
    editinfo.rect = CellRect(col, row);
    editinfo.canedit = false;
}

bool t_grid::canedit(int col, int row) {
    prepareedit(col, row);
    return editinfo.canedit;
}

bool t_grid::CanEditShow() { return canedit(Col(), Row()) && CustomGrid::CanEditShow(); }

QString t_grid::GetEditText(int c, int r) {
    const std::string text = celltext(c, r);
    edittext = text;
    return text == "null" ? QString() : QString::fromStdString(text);
}

void t_grid::SetEditText(int, int, const QString& text) { edittext = text.toStdString(); }

void t_grid::savecurrent() {
    undotexts.clear();
    const TMemoRecdX* r = currecord();
    if (!r) return;
    undotexts.reserve(static_cast<std::size_t>(r->count()));
    for (int i = 0; i < r->count(); ++i) undotexts.push_back(r->gettext(i));
}

void t_grid::restorecurrent() {}

void t_grid::commitcell() {}

void t_grid::postcurrent() {
    if (!has(xoAlwaysEditor)) HideEditor();
}

void t_grid::autoeditor() {}

}  // namespace tb
