#include "ui/grid/grid_columns.h"

#include <algorithm>
#include <cmath>

#include "core/base/data_list.h"
#include "core/base/utf8.h"
#include "core/tables/memo_table.h"
#include "ui/grid/memo_grid.h"

namespace tb {

// ---------------------------------------------------------------- item

t_columnitem::t_columnitem(t_columns* owner) : owner_(owner) {}

t_grid* t_columnitem::grid() const { return owner_ ? owner_->grid() : nullptr; }

int t_columnitem::Index() const { return owner_ ? owner_->indexofitem(this) : -1; }

void t_columnitem::setIndex(int index) {
    if (!owner_) return;
    const int from = Index();
    index = std::clamp(index, 0, owner_->count() - 1);
    if (from >= 0 && from != index) owner_->move(from, index);
}

void t_columnitem::changed() {
    if (owner_) owner_->item_changed(this);
}

void t_columnitem::setFieldName(std::string_view name) {
    fieldname_ = name;
    changed();
}

void t_columnitem::setCaption(std::string_view text) {
    caption_ = text;
    if (owner_) owner_->collection_changed();
}

void t_columnitem::setAlignment(t_alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    changed();
}

void t_columnitem::setEdit(bool on) { edit_ = on; }

void t_columnitem::setWidth(int w) {
    if (sizing_) width_ = w;
    changed();
}

void t_columnitem::scalewidth(double factor) {
    width_ = static_cast<int>(std::lround(width_ * factor));
    changed();
}

void t_columnitem::setDisplayFormat(std::string_view f) {
    displayformat_ = f;
    changed();
}

void t_columnitem::setMultiLine(bool on) {
    if (on == multiline_) return;
    multiline_ = on;
    changed();
}

int t_columnitem::fieldindex() const {
    const t_grid* g = grid();
    if (!g || !g->table()) return -1;
    return g->table()->fieldindex(fieldname_);
}

TMemoFieldX* t_columnitem::getfield() const {
    const int i = fieldindex();
    return i < 0 ? nullptr : grid()->table()->fields(i);
}

void t_columnitem::Assign(const t_columnitem& s) {
    fieldname_ = s.fieldname_;
    caption_ = s.Caption();
    charset_ = s.charset_;
    alignment_ = s.alignment_;
    edit_ = s.edit_;
    displayformat_ = s.displayformat_;
    edittype_ = s.edittype_;
    linktype_ = s.linktype_;
    titleclick_ = s.titleclick_;
    // The width goes through the width rule with this item's own Sizing,
    // before Sizing is copied.
    setWidth(s.width_);
    sizing_ = s.sizing_;
    multiline_ = s.multiline_;
    visible_ = s.visible_;
    if (owner_) owner_->collection_changed();
}

std::string t_columnitem::DisplayName() const {
    const std::string& c = Caption();
    return c.empty() ? std::string("t_columnitem") : c;
}

// ---------------------------------------------------------------- collection

t_columnitem* t_columns::getitem(int index) const {
    if (index < 0 || index >= count()) list_index_error(index);
    return items_[static_cast<std::size_t>(index)].get();
}

t_columnitem* t_columns::colitem(int grid_column) const {
    const int fixed = grid_ ? grid_->FixedCols() : 1;
    const int i = grid_column - fixed;
    return i >= 0 && i < count() ? items_[static_cast<std::size_t>(i)].get() : nullptr;
}

int t_columns::finditem(std::string_view name) const {
    for (int i = count() - 1; i >= 0; --i)
        if (utf8::iequals(items_[static_cast<std::size_t>(i)]->FieldName(), name)) return i;
    return -1;
}

t_columnitem* t_columns::findfield(std::string_view name) const {
    const int i = finditem(name);
    return i < 0 ? nullptr : items_[static_cast<std::size_t>(i)].get();
}

int t_columns::indexofitem(const t_columnitem* item) const {
    for (int i = 0; i < count(); ++i)
        if (items_[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
}

t_columnitem* t_columns::add() {
    items_.push_back(std::make_unique<t_columnitem>(this));
    collection_changed();
    return items_.back().get();
}

t_columnitem* t_columns::add(std::string_view fieldname, std::string_view caption, int width, t_alignment alignment) {
    begin_update();
    t_columnitem* item = add();
    item->setfieldname(fieldname);
    item->setCaption(caption);
    item->setWidth(width);
    item->setAlignment(alignment);
    end_update();
    return item;
}

void t_columns::remove(int index) {
    getitem(index);
    items_.erase(items_.begin() + index);
    collection_changed();
}

void t_columns::clear() {
    if (items_.empty()) return;
    items_.clear();
    collection_changed();
}

void t_columns::move(int from, int to) {
    getitem(from);
    getitem(to);
    if (from == to) return;
    auto item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    collection_changed();
}

void t_columns::begin_update() { ++updating_; }

void t_columns::end_update() {
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        if (grid_) grid_->columns_changed(nullptr);
    }
}

void t_columns::item_changed(t_columnitem* item) {
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (grid_) grid_->columns_changed(item);
}

void t_columns::collection_changed() {
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (grid_) grid_->columns_changed(nullptr);
}

}  // namespace tb
