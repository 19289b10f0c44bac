#pragma once
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/data_list.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "ui/grid/custom_grid.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_types.h"
#include "ui/grid/grid_undo.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/design_scale.h"

class QMenu;

// The one data grid of the program: every list of a book, journal, report,
// dialog or tool window. It is bound to an in-memory table and never copies
// it: its row list holds references to the records shown, and every cell
// text is read from the record when the cell is painted, edited, exported or
// searched. Column 0 is the marker column (row arrow, edit mark, check or
// radio mark, bookmark); row 0 is the title row unless xoHideTitle is set.
// Grid column c (c >= 1) shows column item c - 1; grid row r shows row-list
// entry r - FixedRows.
namespace tb {

class TMemoTableX;
class t_inifile;
class t_grid;
class t_editor;

// The cell being painted or measured. OnDrawCell, OnDrawingCell and
// OnMeasuringCell handlers read and change the sending grid's cellinfo;
// what they leave there is what is drawn. Valid during one cell only.
struct t_cellinfo {
    int row = 0;                      // grid row
    int col = 0;                      // grid column
    TMemoRecdX* record = nullptr;     // the row's record; null for title rows and without rows
    unsigned state = 0;               // cs_selected, cs_focused, cs_fixed, cs_marker
    std::string text;                 // raw text of the cell
    bool isnull = false;
    t_alignment align = caLeft;
    std::string display;              // the text drawn
    TMemoFieldX* field = nullptr;
    int fieldindex = -1;
    vcl::tcolor color = vcl::clWindow;       // background
    vcl::tcolor fontcolor = vcl::clWindowText;
    unsigned fontstyle = 0;                  // vcl::font_style bits
    int image = -1;                          // index into grid_images(), -1 none
    int imagex = 0, imagey = 0;
    vcl::Rect rect;                          // the cell
    int textx = 0;                           // text offset from the cell's left edge
    int texty = 0;                           // text offset from the cell's top edge
    const QImage* picture = nullptr;         // drawn with its top-left colour transparent; not owned
    const QIcon* icon = nullptr;             // drawn scaled to the iconkind size; not owned
    int iconkind = 0;                        // 1 large icon size, otherwise small
    vcl::Rect picrect;                       // where picture or icon go; empty: the grid places them
    bool multiline = false;
    bool buffered = false;                   // drawn through the offscreen bitmap
    vcl::Canvas* canvas = nullptr;           // the canvas drawn on
    bool gradient = false;
    vcl::tcolor gradfrom = vcl::clWindow, gradto = vcl::clWindow;
};

// The current cell prepared for editing.
struct t_editinfo {
    int row = 0;
    int col = 0;
    int fieldindex = -1;
    bool canedit = false;
    t_edittype edittype = etEdit;
    t_btnstyle buttonstyle = bsEllipsis;
    TMemoFieldX* field = nullptr;
    TMemoRecdX* record = nullptr;
    int maxlength = -1;
    t_charset charset;
    std::string editmask;
    char32_t passwordchar = 0;
    std::string value;
    QWidget* picklist = nullptr;
    vcl::Rect rect;
};

// Event types.
using t_gridevent = std::function<void(t_grid& sender)>;
using t_notifyevent = std::function<void(t_grid& sender)>;
using t_cellevent = std::function<void(t_grid& sender, TMemoRecdX* record, TMemoFieldX* field, bool& allow)>;
using t_recordevent = std::function<void(t_grid& sender, TMemoRecdX* record)>;
using t_onbefirepost = std::function<void(t_grid& sender, bool& accept)>;
using t_findevent = std::function<void(t_grid& sender, int index, bool& found)>;
using t_filteredevent = std::function<void(t_grid& sender, TMemoRecdX* record, bool& accept)>;
using t_drawitemevent = std::function<void(QWidget* list, int index, const vcl::Rect& rect, unsigned state)>;
using t_measureitemevent = std::function<void(QWidget* list, int index, int& height)>;
using t_widthevent = std::function<void(QWidget* control, int& width)>;
using t_popupevent = std::function<void(t_grid& sender, QMenu* menu)>;

class t_grid : public CustomGrid, public vcl::scalable_control {
public:
    explicit t_grid(QWidget* parent = nullptr);
    ~t_grid() override;

    // ---- published state ----
    t_columns& Columns() { return columns_; }
    const t_columns& Columns() const { return columns_; }
    t_viewstyle ViewStyle() const { return viewstyle_; }
    // Marker column width 16 (the grid images) or -1 for vsNone; repaint.
    void setviewstyle(t_viewstyle style);
    t_xoptions Options() const { return xoptions_; }
    bool has(t_xoption o) const { return xoptions_ & xo(o); }
    // Stores the options; a change of xoHideTitle adds or removes the title
    // row and rebuilds the rows.
    void setoptions(t_xoptions options);
    // Milliseconds between the last move of the current row and OnRowChange.
    int RowInterval = 0;
    bool ShowHint = true;
    // The layout key part; empty reads as the computed value (the sum of the
    // character codes of all items' FieldName texts, or empty when 0).
    QString GUID() const;
    void setGUID(const QString& guid) { guid_ = guid; }
    // The name of the owner component (the form) for the layout section;
    // empty reads as the name of the form the grid stands on.
    QString owner_name() const;
    void set_owner_name(const QString& name) { owner_name_ = name; }

    // ---- events ----
    t_cellevent OnLinkCell;
    t_gridevent OnEditCell;
    t_recordevent OnCheckRecord;
    t_onbefirepost OnBeforePost;
    t_gridevent OnEditButton;
    t_notifyevent OnRowChange;
    t_notifyevent OnDataChange;
    t_findevent OnFind;
    t_gridevent OnSetValue;
    t_filteredevent OnFiltered;
    t_cellevent OnSelectCell;
    t_gridevent OnGetPickTable;
    t_gridevent OnSetPickValue;
    t_gridevent OnDrawCell;
    t_onbefirepost OnDrawingCell;
    t_onbefirepost OnMeasuringCell;
    t_drawitemevent OnDrawItem;
    t_measureitemevent OnMeasureItem;
    t_widthevent OnWidthList;
    t_popupevent OnPopupMenu;
    std::function<void(t_grid& sender)> OnDblClick;

    // ---- binding and the row list ----
    TMemoTableX* table() const { return table_; }
    // Binds the table (null unbinds; the same table again refreshes).
    void settable(TMemoTableX* table);
    // Rebuilds the rows after the table changed, re-selects the current row
    // and fires OnDataChange.
    void datachanged();
    // Before its table is reloaded: the grid lets go of the records it
    // lists, so that a repaint while the rows load reads none of those being
    // replaced; datachanged lists the table again.
    void forgetrows() { rows_.clear(); }
    void rebuild();
    void filterrows();
    int rowcount() const { return table_ ? rows_.count() : 0; }
    // Row-list entry; null without a table; an index out of range raises the
    // list error.
    TMemoRecdX* getrecord(int index) const;
    TMemoRecdX* rowrecord(int grid_row) const { return getrecord(rowindex(grid_row)); }
    // Position in the row list, -1 when not shown.
    int recordindex(const t_record* record) const;
    int currentindex() const;
    TMemoRecdX* currecord() const;
    t_columnitem* curcolumn() const;
    // The current record's own text of the field; empty without a table or
    // a current record.
    void curvalue(std::string_view field, std::string& text) const;
    std::string curvalue(std::string_view field) const;
    int currentrow() const { return currow_; }

    // ---- row and column arithmetic, cell classes ----
    int rowindex(int grid_row) const { return grid_row - FixedRows(); }
    int recordrow(int index) const { return index + FixedRows(); }
    int itemindex(int grid_col) const { return grid_col - FixedCols(); }
    int itemcol(int index) const { return index + FixedCols(); }
    bool isfixedcell(int col, int row) const;
    bool isscrollcell(int col, int row) const;
    bool ismarkercell(int col, int row) const;
    bool istitlecell(int col, int row) const;
    bool isdatacell(int col, int row) const;
    bool ischeckcell(int col, int row) const;

    // ---- cell texts ----
    void celltext(int col, int row, std::string& text) const;
    void displaytext(int col, int row, std::string& text) const;
    std::string celltext(int col, int row) const;
    std::string displaytext(int col, int row) const;
    bool isnullcell(int col, int row) const;
    t_alignment cellalign(int col, int row) const;
    void setcelltext(int col, int row, std::string_view text);

    // ---- painting ----
    t_cellinfo cellinfo;
    t_editinfo editinfo;
    // Fills cellinfo for a cell and fires OnDrawCell.
    void preparecell(int col, int row, unsigned mode, const vcl::Rect& rect);
    // Prepares and draws (or with pm_measure measures) one cell.
    void paintcell(vcl::Canvas& canvas, int col, int row, const vcl::Rect& rect, unsigned mode);

    // ---- moving ----
    void movecell(int col, int row);
    void selectcell(const t_columnitem* item, const t_record* record);
    void gofirst();
    void golast();
    void setrow(int row);
    void scrollto(int row);
    void invalidaterow(int row);
    void invalidatecurrent() { invalidaterow(currow_); }
    void savepos();
    void restorepos();
    void sortby(std::string_view order);
    void sortbycolumn(int col, bool add);
    bool findfirst();
    bool findlast();
    bool findnext();
    bool findprior();
    bool find(int start, int step);
    void locate(const std::vector<std::string>& names, const std::vector<std::string>& values);
    double sumfield(std::string_view field) const;

    // ---- check and radio marks ----
    void togglecheck(int index);
    void radiocheck(int index);
    void checkall(bool flag);

    // ---- bookmarks ----
    // Slots 0..9. A slot is used only while its record is still shown and
    // carries the grid's mark (set by setbookmark), so a record made at the
    // memory of a freed one is never taken for a bookmarked one.
    std::array<TMemoRecdX*, 10> bookmarks{};
    void setbookmark(int k, TMemoRecdX* record);
    // The slot holding the record, -1 for none or for null.
    int bookmarkof(const t_record* record) const;

    // ---- editing (the in-place editor builds on these) ----
    void savecurrent();
    void restorecurrent();
    void commitcell();
    void postcurrent();
    void autoeditor();
    void prepareedit(int col, int row);
    bool canedit(int col, int row);
    // Texts of all fields of the current record before its first change.
    std::vector<std::string> undotexts;
    std::string edittext;

    // ---- in-place editing, keys, mouse, type-ahead, bookmarks, long-text
    //      hint (grid_editor.cpp, grid_keys.cpp, grid_typeahead.cpp,
    //      grid_bookmarks.cpp, grid_longhint.cpp) ----
    // The editor's text becomes the value (OnSetValue, the mask check, a
    // date cell's date); false when the editor holds no change.
    bool committext();
    // The text of a date typed under the date mask as the cell takes it:
    // without the mask's blanks, with the cell's own time of day; a day the
    // calendar lacks raises "Неверная дата: <text>.  ".
    std::string datecelltext(const std::string& typed) const;
    void setmodified(bool flag);
    // The editor's callbacks: the ellipsis action, filling the pick list,
    // taking the chosen entry or day, and the button of the cell.
    void editbutton();
    void getpicklist();
    void acceptpick(QWidget* list);
    void editstyle();
    // The pick list's items: drawing, height and the needed width.
    void drawpickitem(QWidget* list, int index, const vcl::Rect& rect, unsigned state);
    void measurepickitem(QWidget* list, int index, int& height);
    void widthpicklist(QWidget* list, int& width);
    // The in-place editor, null before the first one was opened.
    t_editor* editor() const;
    bool editorvisible() const;
    // Does the editor of the prepared cell accept the character?
    bool acceptschar(char32_t key) const;
    bool togglebookmark(int k);
    bool gotobookmark(int k);
    void typeahead(char32_t& key);
    bool findprefix();
    // The record's own values before its first change (undo), the record
    // they belong to, and the wheel turned by less than a notch.
    t_undocopy undocopy;
    int wheelrest = 0;

    // ---- columns and layout ----
    // Pushes all item widths into the base grid.
    void applycolumnwidths();
    // The designed column widths scaled by the grid's own font (its window
    // asks before it is first shown, before saved widths are read).
    void scale_design() override;
    void autowidth(int grid_col);
    void autowidths();
    void savelayout(t_inifile* profile) const;
    void loadlayout(t_inifile* profile);
    // The INI section of the layout: owner + "_" + Name + GUID.
    std::string layout_section() const;
    // The collection's announcements (item null: the whole collection).
    void columns_changed(t_columnitem* item);

    // The visual themes were switched on or off: the fixed cells get or
    // lose their grid lines.
    void themechanged();

    // ---- font ----
    std::array<int, 3> fontsizes{8, 10, 12};
    int fontstep() const { return fontstep_; }
    void setfontstep(int k);
    void setfontsize(int points);
    // Text width and height with the grid font, as cells are laid out.
    int text_width(const QString& text) const;
    int text_height() const { return text_height_; }

    bool filtered = false;
    bool sizing = false;
    bool layouting = false;
    QPoint linkcell{-1, -1};
    QPoint hintcell{-1, -1};
    QRect hintrect;

protected:
    void DrawCell(int c, int r, const vcl::Rect& rect, unsigned state, vcl::Canvas& canvas) override;
    bool SelectCell(int c, int r) override;
    bool CanEditShow() override;
    QString GetEditText(int c, int r) override;
    void SetEditText(int c, int r, const QString& text) override;
    void ColumnMoved(int from, int to) override;
    void ColWidthsChanged() override;
    void MouseDown(mouse_button button, unsigned shift, int x, int y) override;
    void MouseMove(unsigned shift, int x, int y) override;
    void MouseUp(mouse_button button, unsigned shift, int x, int y) override;
    void DblClick() override;
    void FontChanged() override;
    void DoEnter() override;
    void DoExit() override;
    void MessageReceived(vcl::MessageEvent& m) override;
    void SysColorChanged() override;
    void KeyDown(int& key, unsigned shift) override;
    void CharMessage(char32_t key) override;
    void KeyPress(char32_t& key) override;
    bool MouseWheel(int delta, unsigned shift, QPoint pos) override;
    bool HintShow(QHelpEvent* e) override;
    InplaceEdit* CreateEditor() override;
    bool CanEditAcceptKey(char32_t key) override;
    bool CanEditModify() override;
    QString GetEditMask(int c, int r) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    void setcurrentrow(int row);
    void restartrowtimer();
    void firerowchange();
    void font_processing();
    void relayout_columns();

private:
    void invalidate_marker(int row);
    // Is the grid the focused control of its window?
    bool focused_control() const;
    // The raw text, the display text and the null test of a cell, from one
    // look-up of its item, record and field.
    void cell_texts(int col, int row, std::string* raw, std::string* display, bool* isnull) const;
    vcl::Font grid_font() const;

    TMemoTableX* table_ = nullptr;
    t_data<TMemoRecdX> rows_;
    t_columns columns_;
    int currow_ = 1;
    int savedcol_ = 0, savedrow_ = 0;
    TMemoRecdX* savedrecord_ = nullptr;
    t_viewstyle viewstyle_ = vsNone;
    t_xoptions xoptions_ = 0;
    QString guid_;
    QString owner_name_;
    bool creating_ = true;
    int fontstep_ = 0;
    int text_height_ = 13;
    QTimer rowtimer_;
    vcl::Bitmap offscreen_;
    vcl::Canvas* paint_canvas_ = nullptr;
};

// The published grid that forms place; it adds nothing.
class TMemoGridX : public t_grid {
public:
    using t_grid::t_grid;
};

// One column item per table field of the grid's table (only with a table).
void grid_autocolumns(t_grid& grid);

}  // namespace tb
