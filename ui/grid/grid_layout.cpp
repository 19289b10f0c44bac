// The grid's columns in the base grid, automatic columns and widths, and the
// per-user layout (order and widths) in the INI profile.
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "core/params/ini_file.h"
#include "core/tables/memo_table.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/form.h"
#include "ui/vcl/image_list.h"

namespace tb {

namespace {

// Latin letters upper-cased, everything else kept.
std::string upper_latin(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

}  // namespace

// ---- the collection and the base grid ----

void t_grid::columns_changed(t_columnitem* item) {
    if (!item) {
        applycolumnwidths();
        return;
    }
    const int i = columns_.indexofitem(item);
    if (i < 0) return;
    const int c = itemcol(i);
    if (c >= ColCount()) return;
    InvalidateCol(c);
    const bool was = layouting;
    layouting = true;
    try {
        setColWidth(c, item->Width());
    } catch (...) {
        layouting = was;
        throw;
    }
    layouting = was;
}

void t_grid::relayout_columns() { setColCount(FixedCols() + std::max(1, columns_.count())); }

void t_grid::applycolumnwidths() {
    relayout_columns();
    const bool was = layouting;
    layouting = true;
    try {
        for (int i = 0; i < columns_.count(); ++i) setColWidth(itemcol(i), columns_.getitem(i)->Width());
    } catch (...) {
        layouting = was;
        throw;
    }
    layouting = was;
    UpdateScrollRange();
    Invalidate();
}

void t_grid::scale_design() {
    const double factor = vcl::design_scale_for(font()).x;
    // A designed column holds its whole title in this font, beside a sort
    // mark: no title is shown cut short by design.
    const int title_room = grid_images().width() + 8;
    columns_.begin_update();
    try {
        for (int i = 0; i < columns_.count(); ++i) {
            t_columnitem* column = columns_.getitem(i);
            if (factor != 1.0) column->scalewidth(factor);
            const int need = text_width(QString::fromStdString(column->Caption())) + title_room;
            if (column->Width() < need) column->setWidth(need);
        }
    } catch (...) {
        columns_.end_update();
        throw;
    }
    columns_.end_update();
}

void t_grid::ColumnMoved(int from, int to) {
    t_columnitem* item = columns_.colitem(from);
    if (!item) return;
    // The base grid has already moved the item's width with it.
    item->setIndex(to - FixedCols());
}

void t_grid::ColWidthsChanged() {
    if (creating_ || layouting) return;
    UpdateScrollRange();
    for (int i = 0; i < columns_.count(); ++i) {
        const int c = itemcol(i);
        if (c >= ColCount()) break;
        t_columnitem* item = columns_.getitem(i);
        // Through the width rule: a column that may not be sized snaps back.
        if (ColWidth(c) != item->Width()) item->setWidth(ColWidth(c));
    }
}

// ---- automatic columns and widths ----

void grid_autocolumns(t_grid& grid) {
    TMemoTableX* table = grid.table();
    if (!table) return;
    t_columns& cols = grid.Columns();
    cols.begin_update();
    try {
        cols.clear();
        const int k = grid.text_width(QStringLiteral("k"));
        for (int i = 0; i < table->fieldcount(); ++i) {
            const TMemoFieldX* f = table->fields(i);
            t_columnitem* item = cols.add();
            item->setfieldname(f->name);
            item->setCaption(upper_latin(f->name));
            const bool number = f->type() == ftIntg || f->type() == ftPres;
            if (number) item->setAlignment(caRight);
            const int w1 = grid.text_width(QString::fromStdString(item->Caption())) + 10;
            const int w2 = std::min(500, static_cast<int>(std::min<long long>(500, static_cast<long long>(f->size) * k)));
            item->setWidth(!number && w1 <= w2 ? w2 : w1);
        }
        if (table->fieldcount() == 0) cols.add()->setWidth(60);
    } catch (...) {
        cols.end_update();
        throw;
    }
    cols.end_update();
}

void t_grid::autowidth(int grid_col) {
    t_columnitem* item = columns_.colitem(grid_col);
    if (!item) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int limit = (screen ? screen->geometry().width() : 1024) / 2;
    int w = 10;
    std::string text;
    for (int r = 0; r < RowCount(); ++r) {
        displaytext(grid_col, r, text);
        w = std::min(limit, std::max(w, text_width(QString::fromStdString(text)) + 10));
    }
    item->setWidth(w);
}

void t_grid::autowidths() {
    for (int i = 0; i < columns_.count(); ++i) autowidth(itemcol(i));
}

// ---- layout in the INI profile ----

QString t_grid::owner_name() const {
    if (!owner_name_.isEmpty()) return owner_name_;
    for (const QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (const auto* f = dynamic_cast<const vcl::Form*>(p)) return f->Name();
    const QWidget* w = window();
    return w && w != this ? w->objectName() : QString();
}

std::string t_grid::layout_section() const {
    return (owner_name() + QStringLiteral("_") + objectName() + GUID()).toStdString();
}

void t_grid::savelayout(t_inifile* profile) const {
    if (!profile) return;
    const std::string section = layout_section();
    if (grid_fontswitch) profile->write_integer(section, "fontsize", font().pointSize());
    for (int i = 0; i < columns_.count(); ++i) {
        const t_columnitem* item = columns_.getitem(i);
        profile->write_integer(section, item->FieldName() + "#index", i);
        profile->write_integer(section, item->FieldName() + "#width", item->Width());
    }
}

void t_grid::loadlayout(t_inifile* profile) {
    if (!profile) return;
    const std::string section = layout_section();
    if (grid_fontswitch) setfontsize(profile->read_integer(section, "fontsize", font().pointSize()));
    // The names first: moving items must not disturb the walk.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(columns_.count()));
    for (int i = 0; i < columns_.count(); ++i) names.push_back(columns_.getitem(i)->FieldName());
    for (const std::string& name : names) {
        const int i = columns_.finditem(name);
        if (i < 0) continue;
        t_columnitem* item = columns_.getitem(i);
        const int width = profile->read_integer(section, name + "#width", item->Width());
        item->setWidth(std::max(width, 2));
        // A hand-edited index outside the collection is brought into it.
        const int index = profile->read_integer(section, name + "#index", i);
        item->setIndex(std::clamp(index, 0, columns_.count() - 1));
    }
}

}  // namespace tb
