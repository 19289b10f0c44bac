#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/grid/grid_types.h"

// The column collection of a data grid: which field each grid column shows,
// its title, width, alignment, display format and editing style. Grid column
// c (c >= 1) shows item c - 1; the marker column 0 has no item.
namespace tb {

class t_grid;
class t_columns;
class TMemoFieldX;

class t_columnitem {
public:
    explicit t_columnitem(t_columns* owner);
    t_columnitem(const t_columnitem&) = delete;
    t_columnitem& operator=(const t_columnitem&) = delete;

    t_columns* collection() const { return owner_; }
    t_grid* grid() const;

    // Position in the collection; setting it moves the item (a change of the
    // whole collection).
    int Index() const;
    void setIndex(int index);

    // Name of the table field shown (compared without regard to case).
    const std::string& FieldName() const { return fieldname_; }
    // Stores the name and announces the item's change.
    void setFieldName(std::string_view name);
    // Stores the name only; nothing is redrawn.
    void setfieldname(std::string_view name) { fieldname_ = name; }
    // The title; an empty caption reads as FieldName.
    const std::string& Caption() const { return caption_.empty() ? fieldname_ : caption_; }
    const std::string& own_caption() const { return caption_; }
    void setCaption(std::string_view text);
    t_alignment Alignment() const { return alignment_; }
    void setAlignment(t_alignment a);
    bool Edit() const { return edit_; }
    void setEdit(bool on);
    // Width in pixels. Stored only while Sizing is on (set the width before
    // switching Sizing off); otherwise the item keeps its width and the
    // grid's column goes back to it.
    int Width() const { return width_; }
    void setWidth(int w);
    // The designed width scaled to the font in use, whatever Sizing says.
    void scalewidth(double factor);
    const std::string& DisplayFormat() const { return displayformat_; }
    void setDisplayFormat(std::string_view f);
    const std::string& EditMask() const { return editmask_; }
    void setEditMask(std::string_view m) { editmask_ = m; }
    const t_charset& charset() const { return charset_; }
    void setcharset(const t_charset& s) { charset_ = s; }
    t_edittype EditType() const { return edittype_; }
    void setEditType(t_edittype t) { edittype_ = t; }
    bool LinkType() const { return linktype_; }
    void setLinkType(bool on) { linktype_ = on; }
    bool TitleClick() const { return titleclick_; }
    void setTitleClick(bool on) { titleclick_ = on; }
    t_btnstyle ButtonStyle() const { return buttonstyle_; }
    void setButtonStyle(t_btnstyle s) { buttonstyle_ = s; }
    bool Sizing() const { return sizing_; }
    void setSizing(bool on) { sizing_ = on; }
    bool MultiLine() const { return multiline_; }
    void setMultiLine(bool on);
    // Kept and streamed; the grid shows every column regardless of it.
    bool Visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }

    // Bit 0: sorting by this column is in progress.
    unsigned flags = 0;
    bool sorting() const { return flags & 1u; }

    // Index of FieldName in the grid's table; -1 without a grid, without a
    // table or when the table has no such field.
    int fieldindex() const;
    TMemoFieldX* getfield() const;

    // Copies FieldName, the displayed caption, charset, Alignment, Width
    // (through the width rule), Edit, DisplayFormat, EditType, LinkType,
    // TitleClick, Sizing, MultiLine and Visible.
    void Assign(const t_columnitem& source);
    // The caption (or FieldName) when not empty, else "t_columnitem".
    std::string DisplayName() const;

private:
    void changed();

    t_columns* owner_;
    std::string fieldname_;
    std::string caption_;
    t_alignment alignment_ = caLeft;
    bool edit_ = false;
    int width_ = 60;
    std::string displayformat_;
    std::string editmask_;
    t_charset charset_;
    t_edittype edittype_ = etEdit;
    bool linktype_ = false;
    bool titleclick_ = true;
    t_btnstyle buttonstyle_ = bsEllipsis;
    bool sizing_ = true;
    bool multiline_ = false;
    bool visible_ = true;
};

class t_columns {
public:
    explicit t_columns(t_grid* grid) : grid_(grid) {}
    t_columns(const t_columns&) = delete;
    t_columns& operator=(const t_columns&) = delete;

    t_grid* grid() const { return grid_; }
    int count() const { return static_cast<int>(items_.size()); }
    // Item by index; an index out of range raises the list error.
    t_columnitem* getitem(int index) const;
    t_columnitem* operator[](int index) const { return getitem(index); }
    // The item shown in a grid column; null for the marker column and beyond
    // the last item.
    t_columnitem* colitem(int grid_column) const;
    // Index of the item whose FieldName equals the name without regard to
    // case; the last of several; -1 when none.
    int finditem(std::string_view name) const;
    t_columnitem* findfield(std::string_view name) const;
    int indexofitem(const t_columnitem* item) const;

    // A new item at the end (a change of the whole collection).
    t_columnitem* add();
    // An item with the field name, caption and width (at the end).
    t_columnitem* add(std::string_view fieldname, std::string_view caption = {}, int width = 60,
                      t_alignment alignment = caLeft);
    void remove(int index);
    void clear();
    void move(int from, int to);

    // Changes between begin_update and end_update are announced once.
    void begin_update();
    void end_update();

    // Announcements to the grid.
    void item_changed(t_columnitem* item);
    void collection_changed();

private:
    t_grid* grid_;
    std::vector<std::unique_ptr<t_columnitem>> items_;
    int updating_ = 0;
    bool pending_ = false;
};

}  // namespace tb
