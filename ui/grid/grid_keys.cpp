// What the data grid does with keys and the mouse beyond its base grid's
// navigation: first and last row, bookmark keys, posting at the edges,
// check marks by Space, typing into the editor or searching, the right
// button moving the cursor, link cells under the mouse and one line per
// wheel notch.
#include <QMouseEvent>
#include <QToolTip>

#include "ui/grid/grid_editor.h"
#include "ui/grid/grid_longhint.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr unsigned ctrl_shift = ss_ctrl | ss_shift;

bool is_arrow_or_tab(int key) {
    return key == vcl::VK_TAB || key == vcl::VK_LEFT || key == vcl::VK_UP || key == vcl::VK_RIGHT ||
           key == vcl::VK_DOWN;
}

}  // namespace

void t_grid::KeyDown(int& key, unsigned shift) {
    if (key == vcl::VK_HOME && shift == ss_ctrl) {
        key = 0;
        gofirst();
        return;
    }
    if (key == vcl::VK_END && shift == ss_ctrl) {
        key = 0;
        golast();
        return;
    }
    if (has(xoCanNote) && key >= '0' && key <= '9') {
        const int d = key - '0';
        if (shift == ss_ctrl) {
            if (gotobookmark(d)) {
                key = 0;
                return;
            }
        } else if (shift == ctrl_shift) {
            togglebookmark(d);
            key = 0;
            return;
        }
    }
    if (is_arrow_or_tab(key)) commitcell();
    if (rowcount() > 0 && ((key == vcl::VK_UP && Row() == FixedRows()) ||
                           (key == vcl::VK_DOWN && Row() == RowCount() - 1)))
        postcurrent();
    if (key == vcl::VK_SPACE && ViewStyle() == vsCheck && !editorvisible()) {
        togglecheck(currentindex());
        key = 0;   // the blank does not also open the editor
        return;
    }
    const int c = Col(), r = Row();
    CustomGrid::KeyDown(key, shift);
    if (c != Col() || r != Row()) autoeditor();
}

void t_grid::CharMessage(char32_t key) {
    if (key < 32 && key != 8) {
        CustomGrid::CharMessage(key);
        return;
    }
    // A character typed with Ctrl (not AltGr) is a shortcut, not text.
    if ((get_shiftstate() & (ss_ctrl | ss_alt)) == ss_ctrl) return;
    if (canedit(Col(), Row()) && (CustomGrid::Options() & goEditing)) {
        ShowEditor();
        t_editor* ed = editor();
        if (ed && ed->isVisible()) ed->typechar(key);
        return;
    }
    KeyPress(key);
}

void t_grid::KeyPress(char32_t& key) {
    if (has(xoFindOnChar) && !editorvisible()) typeahead(key);
    if (key == 0) return;
    if (key == 13) commitcell();
    if (key == 27 && editorvisible()) {
        const TMemoRecdX* r = currecord();
        if (!r || !r->modified) {
            UpdateContents();
            if (t_editor* ed = editor()) {
                ed->setModified(false);
                ed->selectAll();
            }
            key = 0;
            return;
        }
    }
    CustomGrid::KeyPress(key);
}

bool t_grid::MouseWheel(int delta, unsigned, QPoint) {
    // Small deltas of touchpads and fine wheels add up to notches; each
    // notch moves one line in the direction of its sign.
    wheelrest += delta;
    if (wheelrest > -120 && wheelrest < 120) return true;
    const bool up = wheelrest > 0;
    wheelrest %= 120;
    int key = up ? vcl::VK_UP : vcl::VK_DOWN;
    KeyDown(key, 0);
    return true;
}

void t_grid::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    int c = -1, r = -1;
    MouseToCell(p.x(), p.y(), c, r);
    const int oldc = Col(), oldr = Row();
    longhint_cancel();
    // A right press on another cell moves the cursor there first, so that
    // the context menu is about that cell.
    if (e->button() == Qt::RightButton && GridState() == gsNormal && c >= 0 && isscrollcell(c, r) &&
        (c != Col() || r != Row())) {
        guard([&] {
            if (!hasFocus() && !editorvisible()) setFocus(Qt::MouseFocusReason);
            MouseDown(mbLeft, shiftstate_of(e->modifiers()) | ss_right, p.x(), p.y());
        });
    } else {
        CustomGrid::mousePressEvent(e);
    }
    guard([&] {
        if ((Col() != oldc || Row() != oldr) && isdatacell(Col(), Row())) autoeditor();
    });
}

void t_grid::mouseMoveEvent(QMouseEvent* e) {
    CustomGrid::mouseMoveEvent(e);
    guard([&] {
        const QPoint p = e->position().toPoint();
        int c = -1, r = -1;
        MouseToCell(p.x(), p.y(), c, r);
        const QPoint cell(c, r);
        if (editorvisible() && cell == QPoint(Col(), Row())) return;
        if (sizing) return;
        if (cell == linkcell) return;
        bool link = false;
        if (c >= 0 && isdatacell(c, r)) {
            const t_columnitem* item = Columns().colitem(c);
            link = has(xoLinking) && item && item->LinkType();
            if (OnLinkCell)
                OnLinkCell(*this, rowcount() > 0 ? rowrecord(r) : nullptr, item ? item->getfield() : nullptr, link);
        }
        const QPoint old = linkcell;
        linkcell = link ? cell : QPoint(-1, -1);
        if (old != linkcell) {
            if (old.x() >= 0) InvalidateCell(old.x(), old.y());
            if (linkcell.x() >= 0) InvalidateCell(linkcell.x(), linkcell.y());
        }
        if (cell != hintcell) {
            hintcell = cell;
            longhint_cancel();
        }
    });
}

}  // namespace tb
