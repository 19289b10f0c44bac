// The edit cycle of the data grid: preparing the current cell, the text the
// editor starts from, committing the edited text into the record, posting
// the record (OnBeforePost) and putting a refused record back as it was.
// The grid only changes the in-memory record; saving it is the form's
// business.
#include <QString>

#include <cmath>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/memo_grid.h"

namespace tb {

namespace {

// The date mask of date-time columns without a mask of their own.
constexpr const char* date_mask = "!99/99/0000;1; ";

const t_charset& charset_of(t_fieldtype type) {
    static const t_charset integers{U'+', U'-', U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'};
    static const t_charset dates{U'.', U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'};
    static const t_charset floats{U'+', U'-', U'.', U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'};
    // Every character of the database's code page (codes 0 to 255).
    static const t_charset texts = [] {
        t_charset s;
        for (int c = 0; c < 256; ++c) s.insert(utf8::cp1251_char(static_cast<unsigned char>(c)));
        return s;
    }();
    static const t_charset none;
    switch (type) {
        case ftIntg: return integers;
        case ftDttm: return dates;
        case ftPres: return floats;
        case ftChar:
        case ftMemo: return texts;
        default: return none;
    }
}

}  // namespace

t_editor* t_grid::editor() const { return dynamic_cast<t_editor*>(InplaceEditor()); }

bool t_grid::editorvisible() const {
    const InplaceEdit* ed = InplaceEditor();
    return EditorMode() && ed && ed->isVisible();
}

void t_grid::prepareedit(int col, int row) {
    t_editinfo& ei = editinfo;
    ei.row = row;
    ei.col = col;
    ei.rect = isVisible() ? CellRect(col, row) : vcl::Rect{};
    const t_columnitem* item = columns_.colitem(col);
    if (!item) {
        ei.canedit = false;
        return;
    }
    ei.canedit = has(xoEdit) && rowcount() > 0 && item->Edit();
    ei.editmask = item->EditMask();
    ei.passwordchar = 0;
    ei.fieldindex = item->fieldindex();
    ei.edittype = item->EditType();
    ei.buttonstyle = item->ButtonStyle();
    ei.field = item->getfield();
    ei.record = ei.field && rowcount() > 0 && isdatacell(col, row) ? rowrecord(row) : nullptr;
    ei.maxlength = ei.field ? ei.field->size : -1;
    if (ei.editmask.empty() && ei.field && ei.field->type() == ftDttm) ei.editmask = date_mask;
    if (!item->charset().empty())
        ei.charset = item->charset();
    else
        ei.charset = ei.field ? charset_of(ei.field->type()) : t_charset{};
    if (ei.record && ei.field && OnEditCell) OnEditCell(*this);
    if (ei.edittype == etButton) {
        ei.charset.clear();
        ei.maxlength = -1;
    }
}

bool t_grid::canedit(int col, int row) {
    prepareedit(col, row);
    return editinfo.canedit;
}

bool t_grid::acceptschar(char32_t key) const { return editinfo.charset.count(key) > 0; }

bool t_grid::CanEditShow() {
    const bool may = canedit(Col(), Row()) && CustomGrid::CanEditShow();
    // An editor left open on a cell that cannot be edited closes.
    if (!may && editorvisible()) HideEditor();
    return may;
}

bool t_grid::CanEditModify() {
    return editinfo.canedit && (editinfo.edittype == etEdit || editinfo.edittype == etEditButton);
}

bool t_grid::CanEditAcceptKey(char32_t key) { return acceptschar(key); }

QString t_grid::GetEditMask(int, int) { return QString::fromStdString(editinfo.editmask); }

InplaceEdit* t_grid::CreateEditor() {
    auto* ed = new t_editor(this);
    ed->OnGetPickList = [this] { getpicklist(); };
    ed->OnCloseUp = [this](QWidget* list) { acceptpick(list); };
    ed->OnEditButtonClick = [this] { editbutton(); };
    ed->OnGetEditStyle = [this] { editstyle(); };
    ed->dropdownrows = 15;
    return ed;
}

QString t_grid::GetEditText(int c, int r) {
    const std::string text = celltext(c, r);
    edittext = text;
    InvalidateCell(0, r);
    if (isdatacell(c, r)) {
        const TMemoRecdX* rec = currecord();
        if (rec && !rec->modified) savecurrent();
    }
    const QString shown = text == "null" ? QString() : QString::fromStdString(text);
    t_editor* ed = editor();
    if (!ed) return shown;
    ed->closeup(false);
    ed->setmask(QString::fromStdString(editinfo.editmask));
    ed->setMaxLength(editinfo.maxlength > 0 && ed->mask().empty() ? editinfo.maxlength : 32767);
    ed->setEchoMode(editinfo.passwordchar ? QLineEdit::Password : QLineEdit::Normal);
    ed->listfilled = false;
    ed->hasbutton = false;
    ed->buttonstyle = ebEllipsis;
    if (ed->OnGetEditStyle) ed->OnGetEditStyle();
    return ed->display(shown);
}

void t_grid::SetEditText(int, int, const QString& text) {
    const t_editor* ed = editor();
    edittext = (ed ? ed->valuetext() : text).toStdString();
}

void t_grid::setmodified(bool flag) {
    if (t_editor* ed = editor()) ed->setModified(flag);
}

void t_grid::savecurrent() {
    undotexts.clear();
    undocopy.clear();
    const TMemoRecdX* r = currecord();
    if (!r) return;
    undotexts.reserve(static_cast<std::size_t>(r->count()));
    for (int i = 0; i < r->count(); ++i) undotexts.push_back(r->gettext(i));
    undocopy.take(*r);
}

void t_grid::restorecurrent() {
    TMemoRecdX* r = currecord();
    if (!r || !r->modified) return;
    // Only the record the copy was taken of gets its values back.
    if (!undocopy.put(*r) && undocopy.record() == nullptr && static_cast<int>(undotexts.size()) == r->count() &&
        !undotexts.empty())
        r->setvalues(undotexts);
    if (editorvisible()) UpdateContents();
    r->modified = false;
    invalidaterow(currentrow());
}

bool t_grid::committext() {
    t_editor* ed = editor();
    if (!ed || !ed->isModified()) return false;
    editinfo.value = edittext;
    if (OnSetValue) OnSetValue(*this);
    edittext = editinfo.value;
    const bool date = (editinfo.field && editinfo.field->type() == ftDttm) || editinfo.editmask == date_mask;
    if (!ed->validate()) {
        if (lang_russian)
            raise_error(date ? "Неверный формат даты.  " : "Вводимые данные не соответствуют маске ввода.  ");
        raise_error(date ? "Bad format of date.  " : "Bad format of mask data.  ");
    }
    if (date && editinfo.editmask == date_mask) edittext = datecelltext(edittext);
    ed->setModified(false);
    return true;
}

std::string t_grid::datecelltext(const std::string& typed) const {
    // The mask leaves a blank in a day or month typed with one digit
    // ("1 .11.2026"): the date is read without them.
    std::string text;
    for (char c : typed)
        if (c != ' ') text += c;
    tdatetime day = 0;
    if (!try_str_to_date(text, day))
        raise_error((lang_russian ? "Неверная дата: " : "Bad date: ") + text + ".  ");
    // The mask shows the date alone: the cell's time of day stays.
    const TMemoRecdX* r = editinfo.record;
    if (editinfo.field && editinfo.field->type() == ftDttm && r && editinfo.fieldindex >= 0 &&
        !r->isnull(editinfo.fieldindex)) {
        const tdatetime old = r->getdttm(editinfo.fieldindex);
        return datetime_to_str(compose_datetime(std::trunc(day), std::fabs(old - std::trunc(old))));
    }
    return text;
}

void t_grid::commitcell() {
    if (!editorvisible() || !editinfo.canedit) return;
    try {
        if (committext()) {
            setcelltext(Col(), Row(), edittext);
            if (TMemoRecdX* r = currecord()) r->modified = true;
        }
    } catch (...) {
        // The editor shows the stored text again; the cell keeps its value.
        if (t_editor* ed = editor()) {
            UpdateContents();
            ed->setModified(false);
        }
        InvalidateCell(0, Row());
        throw;
    }
    InvalidateCell(0, Row());
}

void t_grid::postcurrent() {
    if (TMemoRecdX* r = currecord()) {
        commitcell();
        if (r->modified) {
            bool accept = true;
            try {
                if (OnBeforePost) OnBeforePost(*this, accept);
            } catch (...) {
                restorecurrent();
                throw;
            }
            if (!accept) {
                restorecurrent();
            } else {
                r->modified = false;
                invalidaterow(currentrow());
            }
            undocopy.clear();
        }
    }
    if (!has(xoAlwaysEditor)) HideEditor();
}

void t_grid::autoeditor() {
    if (!has(xoAlwaysEditor) || !isVisible()) return;
    if (!isdatacell(Col(), Row())) return;
    if (canedit(Col(), Row()))
        ShowEditor();
    else if (editorvisible())
        HideEditor();
}

}  // namespace tb
