#include "ui/grid/memo_grid.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <mutex>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/win_helpers.h"
#include "core/tables/memo_table.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/number_format.h"
#include "ui/vcl/themes.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

bool grid_fontswitch = true;

namespace {

// The pattern of a number field's display format.
std::string number_pattern(t_fieldtype type, std::string f, bool raw) {
    if (f.empty()) {
        if (type == ftIntg)
            f = "0";
        else
            f = raw ? "#,##0.00########################" : "0.00";
    }
    if (f == "0.0000") return "#,##0.0000";
    if (f == "0.00") return "#,##0.00";
    if (f == "0") return "#,##0";
    return f;
}

}  // namespace

// ---------------------------------------------------------------- life

t_grid::t_grid(QWidget* parent) : CustomGrid(parent), columns_(this) {
    static std::once_flag colours;
    std::call_once(colours, [] { grid_choose_colors(); });
    creating_ = true;
    currow_ = 1;
    const int s = sys_messagefont().points > 0 ? sys_messagefont().points : 8;
    fontsizes = {s, s + 2, s + 4};
    DefaultDrawing = false;
    setColCount(2);
    setRowCount(2);
    setDefaultColWidth(60);
    CustomGrid::setOptions(goVertLine | goHorzLine | goColSizing | goColMoving | goEditing | goThumbTracking);
    themechanged();
    ShowHint = true;
    rowtimer_.setSingleShot(true);
    QObject::connect(&rowtimer_, &QTimer::timeout, this, [this] { guard([&] { firerowchange(); }); });
    viewstyle_ = vsNone;
    setviewstyle(vsStandart);
    setoptions(default_xoptions);
    font_processing();
    creating_ = false;
}

t_grid::~t_grid() {
    // A pending row-change timer can then fire no handler.
    table_ = nullptr;
    OnRowChange = nullptr;
    rowtimer_.stop();
    rows_.clear();
}

void t_grid::setviewstyle(t_viewstyle style) {
    viewstyle_ = style;
    setColWidth(0, style == vsNone ? -1 : grid_images().width());
    Invalidate();
}

void t_grid::setoptions(t_xoptions options) {
    const t_xoptions old = xoptions_;
    xoptions_ = options;
    if ((old ^ options) & xo(xoHideTitle)) {
        const bool hidden = options & xo(xoHideTitle);
        if (!hidden && RowCount() == 1) setRowCount(2);
        setFixedRows(hidden ? 0 : 1);
        datachanged();
    }
    Invalidate();
}

QString t_grid::GUID() const {
    if (!guid_.isEmpty()) return guid_;
    long long sum = 0;
    for (int i = 0; i < columns_.count(); ++i)
        for (char32_t ch : QString::fromStdString(columns_.getitem(i)->FieldName()).toUcs4()) sum += ch;
    return sum == 0 ? QString() : QString::number(sum);
}

// ---------------------------------------------------------------- binding

void t_grid::settable(TMemoTableX* table) {
    if (!table_ && !table) return;
    table_ = table;
    filtered = false;
    if (table_ && columns_.count() == 0) grid_autocolumns(*this);
    datachanged();
}

void t_grid::datachanged() {
    rebuild();
    setcurrentrow(Row());
    if (OnDataChange) OnDataChange(*this);
}

void t_grid::rebuild() {
    filterrows();
    const int n = rowcount();
    if (n > 0) {
        setRowCount(FixedRows() + n);
        if (RowCount() <= Row()) setRow(RowCount() - 1);
    } else {
        setRowCount(FixedRows() + 1);
        setRow(FixedRows());
    }
    applycolumnwidths();
    currow_ = Row();
    UpdateScrollRange();
    Invalidate();
}

void t_grid::filterrows() {
    rows_.clear();
    if (!table_) return;
    const int n = table_->count();
    rows_.setcapacity(n);
    const bool any_bookmark = std::any_of(bookmarks.begin(), bookmarks.end(), [](TMemoRecdX* r) { return r; });
    const bool all = has(xoShowInvisibleRecords);
    for (int i = 0; i < n; ++i) {
        TMemoRecdX* r = table_->get_item(i);
        if (!r) continue;
        if (any_bookmark) {
            // A bookmark slot that points at a record without the grid's mark
            // names a freed record whose memory was reused: drop it.
            for (TMemoRecdX*& slot : bookmarks)
                if (slot == r && !r->marked) slot = nullptr;
        }
        if (!all && !r->visible) continue;
        bool accept = true;
        if (OnFiltered) OnFiltered(*this, r, accept);
        if (accept) rows_.add(r);
    }
}

TMemoRecdX* t_grid::getrecord(int index) const {
    if (!table_) return nullptr;
    return rows_.get(index);
}

int t_grid::recordindex(const t_record* record) const {
    if (!table_ || !record) return -1;
    // Compares addresses only: the record may be one that was freed.
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [record](const TMemoRecdX* r) { return static_cast<const t_record*>(r) == record; });
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

int t_grid::currentindex() const {
    const int i = rowindex(currow_);
    return i >= 0 && i < rowcount() ? i : -1;
}

TMemoRecdX* t_grid::currecord() const {
    const int i = currentindex();
    return i < 0 ? nullptr : rows_.get(i);
}

t_columnitem* t_grid::curcolumn() const { return columns_.colitem(Col()); }

void t_grid::curvalue(std::string_view field, std::string& text) const {
    text.clear();
    if (const TMemoRecdX* r = currecord()) text = r->gettextbyname(field);
}

std::string t_grid::curvalue(std::string_view field) const {
    std::string s;
    curvalue(field, s);
    return s;
}

// ---------------------------------------------------------------- cell classes

bool t_grid::isfixedcell(int col, int row) const { return row < FixedRows() || col < FixedCols(); }
bool t_grid::isscrollcell(int col, int row) const { return row >= FixedRows() && col >= FixedCols(); }
bool t_grid::ismarkercell(int col, int row) const { return col < FixedCols() && row >= FixedRows(); }

bool t_grid::istitlecell(int col, int row) const {
    return row < FixedRows() && col >= FixedCols() && itemindex(col) < columns_.count();
}

bool t_grid::isdatacell(int col, int row) const {
    return !isfixedcell(col, row) && rowindex(row) < rowcount() && itemindex(col) < columns_.count();
}

bool t_grid::ischeckcell(int col, int row) const {
    return (viewstyle_ == vsCheck || viewstyle_ == vsRadio) && rowindex(row) <= rowcount() && ismarkercell(col, row);
}

// ---------------------------------------------------------------- cell texts

void t_grid::cell_texts(int col, int row, std::string* raw, std::string* display, bool* isnull) const {
    if (raw) raw->clear();
    if (display) display->clear();
    if (isnull) *isnull = false;
    const t_columnitem* item = columns_.colitem(col);
    if (istitlecell(col, row)) {
        if (raw) *raw = item->Caption();
        if (display) *display = item->Caption();
        return;
    }
    if (!isdatacell(col, row) || !item) return;
    const int fi = item->fieldindex();
    if (fi < 0) return;
    const TMemoRecdX* rec = rowrecord(row);
    if (!rec) return;
    if (rec->isnull(fi)) {
        if (isnull) *isnull = true;
        if (display && has(xoNullShow)) *display = grid_nulltext;
        return;
    }
    if (raw) *raw = rec->gettext(fi);
    if (!display) return;
    const t_fieldtype type = rec->fieldtype(fi);
    const std::string& f = item->DisplayFormat();
    switch (type) {
        case ftIntg: *display = format_number(number_pattern(type, f, false), rec->getint(fi)); break;
        case ftPres: *display = format_number(number_pattern(type, f, has(xoShowRawData)), rec->getfloat(fi)); break;
        case ftDttm:
            if (!f.empty()) {
                *display = format_datetime(f, rec->getdttm(fi));
                break;
            }
            [[fallthrough]];
        default: *display = raw ? *raw : rec->gettext(fi); break;
    }
}

void t_grid::celltext(int col, int row, std::string& text) const { cell_texts(col, row, &text, nullptr, nullptr); }

void t_grid::displaytext(int col, int row, std::string& text) const {
    std::string raw;
    cell_texts(col, row, &raw, &text, nullptr);
}

std::string t_grid::celltext(int col, int row) const {
    std::string s;
    celltext(col, row, s);
    return s;
}

std::string t_grid::displaytext(int col, int row) const {
    std::string s;
    displaytext(col, row, s);
    return s;
}

bool t_grid::isnullcell(int col, int row) const {
    bool n = false;
    cell_texts(col, row, nullptr, nullptr, &n);
    return n;
}

t_alignment t_grid::cellalign(int col, int row) const {
    const t_columnitem* item = columns_.colitem(col);
    return item && isdatacell(col, row) ? item->Alignment() : caLeft;
}

void t_grid::setcelltext(int col, int row, std::string_view text) {
    if (!isdatacell(col, row)) return;
    const t_columnitem* item = columns_.colitem(col);
    const int fi = item ? item->fieldindex() : -1;
    if (fi < 0) return;
    rowrecord(row)->settext(fi, text);
}

// ---------------------------------------------------------------- current row

void t_grid::setcurrentrow(int row) {
    if (!table_) return;
    postcurrent();
    const int previous = currow_;
    currow_ = row;
    invalidate_marker(previous);
    invalidate_marker(row);
    if (viewstyle_ == vsRadio) radiocheck(rowindex(row));
    restartrowtimer();
}

void t_grid::restartrowtimer() {
    rowtimer_.stop();
    if (!isVisible())
        firerowchange();
    else
        rowtimer_.start(std::max(0, RowInterval));
}

void t_grid::firerowchange() {
    rowtimer_.stop();
    if (OnRowChange) OnRowChange(*this);
}

bool t_grid::SelectCell(int c, int r) {
    bool allowed = false;
    try {
        allowed = CustomGrid::SelectCell(c, r) && isscrollcell(c, r);
        if (!allowed) return false;
        if (c != Col() || r != Row()) commitcell();
        if (t_columnitem* item = columns_.colitem(c); item && OnSelectCell) {
            TMemoRecdX* rec = rowcount() > 0 && rowindex(r) < rowcount() ? rowrecord(r) : nullptr;
            OnSelectCell(*this, rec, item->getfield(), allowed);
        }
        if (!allowed) return false;
        const int old = currow_;
        if (currow_ != r) setcurrentrow(r);
        if (has(xoHighlightRow) && currow_ != old) {
            invalidaterow(old);
            invalidaterow(currow_);
        }
    } catch (...) {
        // The cursor stays where it is; the error is shown.
        handle_error();
        return false;
    }
    return allowed;
}

void t_grid::invalidate_marker(int row) { InvalidateCell(0, row); }

void t_grid::invalidaterow(int row) {
    const int last = LeftCol() + VisibleColCount();
    for (int c = std::max(0, LeftCol() - 1); c <= last && c < ColCount(); ++c) InvalidateCell(c, row);
}

// ---------------------------------------------------------------- moving

void t_grid::movecell(int col, int row) {
    UpdateScrollRange();
    if (col >= 0) setCol(col);
    if (row >= 0) setrow(row);
    autoeditor();
}

void t_grid::selectcell(const t_columnitem* item, const t_record* record) {
    int col = -1, row = -1;
    if (item) {
        const int i = columns_.indexofitem(item);
        if (i >= 0) col = itemcol(i);
    }
    if (record) {
        const int i = recordindex(record);
        if (i >= 0) row = recordrow(i);
    }
    movecell(col, row);
}

void t_grid::gofirst() { movecell(0, FixedRows()); }

void t_grid::golast() {
    if (rowcount() == 0)
        gofirst();
    else
        movecell(0, recordrow(rowcount() - 1));
}

void t_grid::setrow(int row) {
    scrollto(row);
    setRow(row);
}

void t_grid::scrollto(int row) {
    const int vis = VisibleRowCount();
    if (row >= TopRow() && row < TopRow() + vis) return;
    setTopRow(std::max(FixedRows(), std::min(row - vis / 2, RowCount() - vis)));
}

void t_grid::savepos() {
    savedcol_ = Col();
    savedrow_ = Row();
    savedrecord_ = currecord();
    if (savedrecord_) savedrecord_->marked = true;
}

void t_grid::restorepos() {
    if (savedrecord_) {
        // The address is looked up first: only a record still in the row
        // list may be read, and only one that still carries the mark is the
        // saved one.
        const int i = recordindex(savedrecord_);
        if (i >= 0 && rows_.get(i)->marked) savedrow_ = recordrow(i);
    }
    savedcol_ = std::clamp(savedcol_, 0, ColCount() - 1);
    savedrow_ = std::clamp(savedrow_, 0, RowCount() - 1);
    movecell(savedcol_, savedrow_);
}

void t_grid::sortby(std::string_view order) {
    savepos();
    if (rowcount() > 0) table_->sortby(order);
    filterrows();
    restorepos();
    Invalidate();
}

void t_grid::sortbycolumn(int col, bool add) {
    if (rowcount() == 0) return;
    t_columnitem* item = columns_.colitem(col);
    if (!item) return;
    const int fi = item->fieldindex();
    if (fi < 0) return;
    TMemoFieldX* f = table_->fields(fi);
    std::string order;
    if (!add) {
        order = f->name + (f->direction == 1 ? "-" : "+");
    } else if (f->direction != 0) {
        f->direction = static_cast<std::int16_t>(-f->direction);
        order = table_->getorder();
    } else {
        order = table_->getorder();
        if (!order.empty()) order += ',';
        order += f->name;
    }
    item->flags |= 1u;
    struct clear_flag {
        t_columnitem* item;
        ~clear_flag() { item->flags &= ~1u; }
    } clear{item};
    // The title shows the running sort at once.
    const vcl::Rect title = CellRect(col, 0);
    if (FixedRows() > 0 && !title.empty() && isVisible()) viewport()->repaint(title.qrect());
    sortby(order);
}

bool t_grid::find(int start, int step) {
    bool found = false;
    for (int i = start;; i += step) {
        if (step > 0 && i >= rowcount()) break;
        if (step < 0 && i < 0) break;
        if (step == 0) break;
        found = false;
        if (OnFind) OnFind(*this, i, found);
        if (found) {
            setrow(recordrow(i));
            break;
        }
    }
    return found;
}

bool t_grid::findfirst() { return find(0, 1); }
bool t_grid::findlast() { return find(rowcount() - 1, -1); }
bool t_grid::findnext() { return find(currentindex() + 1, 1); }
bool t_grid::findprior() { return find(currentindex() - 1, -1); }

void t_grid::locate(const std::vector<std::string>& names, const std::vector<std::string>& values) {
    if (names.size() != values.size()) raise_error("Несовпадение количества полей и значений метод \"t_grid.locate\"");
    for (int i = 0; i < rowcount(); ++i)
        if (rows_.get(i)->compareval(0, names, values)) {
            setrow(recordrow(i));
            return;
        }
}

double t_grid::sumfield(std::string_view field) const {
    if (rowcount() == 0) return 0;
    const int fi = table_->fieldindex(field);
    double sum = 0;
    for (const TMemoRecdX* r : rows_) sum += r->getfloat(fi);
    return sum;
}

// ---------------------------------------------------------------- marks

void t_grid::togglecheck(int index) {
    if (rowcount() == 0) return;
    if (index >= 0 && index < rowcount()) {
        if (viewstyle_ == vsCheck) {
            TMemoRecdX* r = rows_.get(index);
            r->checked = !r->checked;
            invalidate_marker(recordrow(index));
            if (OnCheckRecord) OnCheckRecord(*this, r);
        } else if (viewstyle_ == vsRadio) {
            radiocheck(index);
            invalidate_marker(recordrow(index));
        }
    }
    restartrowtimer();
}

void t_grid::radiocheck(int index) {
    for (int i = 0; i < rowcount(); ++i) {
        TMemoRecdX* r = rows_.get(i);
        const bool want = i == index;
        if (r->checked == want) continue;
        r->checked = want;
        invalidate_marker(recordrow(i));
        if (OnCheckRecord) OnCheckRecord(*this, r);
    }
}

void t_grid::checkall(bool flag) {
    if (viewstyle_ != vsCheck) return;
    for (TMemoRecdX* r : rows_) r->checked = flag;
    Invalidate();
    if (OnCheckRecord) OnCheckRecord(*this, nullptr);
    restartrowtimer();
}

void t_grid::setbookmark(int k, TMemoRecdX* record) {
    if (k < 0 || k > 9) return;
    bookmarks[static_cast<std::size_t>(k)] = record;
    if (record) record->marked = true;
}

int t_grid::bookmarkof(const t_record* record) const {
    if (!record || !record->marked) return -1;
    for (int k = 0; k < 10; ++k)
        if (bookmarks[static_cast<std::size_t>(k)] == record) return k;
    return -1;
}

// ---------------------------------------------------------------- mouse, focus, messages

void t_grid::MouseDown(mouse_button button, unsigned shift, int x, int y) {
    int c, r;
    MouseToCell(x, y, c, r);
    if (button == mbLeft && (shift & ss_double) && c >= 0 && istitlecell(c, r) && !EditorMode() &&
        GridState() == gsNormal) {
        const t_columnitem* item = columns_.colitem(c);
        if (item && item->TitleClick()) {
            sortbycolumn(c, shift & ss_shift);
            setcurrentrow(Row());
            Invalidate();
            return;
        }
    }
    CustomGrid::MouseDown(button, shift, x, y);
    sizing = GridState() != gsNormal;
    commitcell();
    if (button == mbLeft && !sizing && c >= 0 && ischeckcell(c, r)) togglecheck(rowindex(r));
}

void t_grid::MouseMove(unsigned shift, int x, int y) {
    CustomGrid::MouseMove(shift, x, y);
    sizing = GridState() != gsNormal;
}

void t_grid::MouseUp(mouse_button button, unsigned shift, int x, int y) {
    CustomGrid::MouseUp(button, shift, x, y);
    sizing = GridState() != gsNormal;
}

void t_grid::DblClick() {
    if (OnDblClick) OnDblClick(*this);
}

void t_grid::DoEnter() {
    CustomGrid::DoEnter();
    if (has(xoHighlightRow)) invalidaterow(currow_);
}

void t_grid::DoExit() {
    postcurrent();
    if (has(xoHighlightRow)) invalidaterow(currow_);
    CustomGrid::DoExit();
}

void t_grid::MessageReceived(vcl::MessageEvent& m) {
    if (m.msg == vcl::msg_grid_hint) {
        ShowHint = m.lparam != 0;
    } else if (m.msg == vcl::msg_grid_link) {
        if (m.lparam == 0)
            setoptions(xoptions_ & ~xo(xoLinking));
        else if (m.lparam == 1)
            setoptions(xoptions_ | xo(xoLinking));
    }
}

void t_grid::SysColorChanged() {
    grid_choose_colors();
    themechanged();
    Invalidate();
}

void t_grid::themechanged() {
    // Themed headers draw their own separators.
    unsigned o = CustomGrid::Options() & ~(goFixedVertLine | goFixedHorzLine);
    if (!vcl::themes_active()) o |= goFixedVertLine | goFixedHorzLine;
    CustomGrid::setOptions(o);
}

// ---------------------------------------------------------------- font

void t_grid::FontChanged() { font_processing(); }

void t_grid::font_processing() {
    const QFontMetrics fm(font(), this);
    text_height_ = fm.height();
    const int size = font().pointSize();
    fontstep_ = size <= fontsizes[0] ? 0 : size <= fontsizes[1] ? 1 : 2;
    setDefaultRowHeight(text_height_ + 3);
}

int t_grid::text_width(const QString& text) const {
    if (text.isEmpty()) return 0;
    return QFontMetrics(font(), const_cast<t_grid*>(this)).horizontalAdvance(text);
}

vcl::Font t_grid::grid_font() const { return vcl::Font::from_qfont(font(), vcl::clWindowText); }

void t_grid::setfontstep(int k) {
    if (!grid_fontswitch || k < 0 || k > 2) return;
    QFont f = font();
    f.setPointSize(fontsizes[static_cast<std::size_t>(k)]);
    setFont(f);
}

void t_grid::setfontsize(int points) {
    if (!grid_fontswitch) return;
    const int least = sys_messagefont().points > 0 ? sys_messagefont().points : 1;
    QFont f = font();
    f.setPointSize(std::max(points, least));
    setFont(f);
}

}  // namespace tb
