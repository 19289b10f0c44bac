#include "journals/journal_window.h"

#include <QAction>
#include <QMenu>

#include "books/attached_pictures.h"
#include "books/preview_pane.h"
#include "core/base/messages.h"
#include "core/base/text_utils.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "journals/journal_data.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/pmenu_m.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/draw_helpers.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"
#include "ui/windows/memo_atom.h"

namespace tb {

TV_CustNacdN::TV_CustNacdN(QWidget* owner) : TV_CustBookN(owner) {
    mg_main->setoptions(xo(xoEdit) | xo(xoAddFilter) | xo(xoNullShow) | xo(xoShowNoFocus) | xo(xoCanNote));
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };
    const t_previewpane pane = make_preview_pane(*this);
    PanlX1 = pane.PanlX1;
    TextEdit1 = pane.TextEdit1;
    Panel1 = pane.Panel1;
    BT_Atch = pane.BT_Atch;
    BT_View = pane.BT_View;
    BT_Atch->OnClick = [this](TVirtualSpeedButton*) { BT_AtchClick(); };
    BT_View->OnClick = [this](TVirtualSpeedButton*) { BT_ViewClick(); };
}

TV_CustNacdN::~TV_CustNacdN() = default;

t_nacdcust& TV_CustNacdN::journal_data() {
    auto* d = dynamic_cast<t_nacdcust*>(data.get());
    if (!d) raise_error("Журнал не загружен.  ");
    return *d;
}

t_atom* TV_CustNacdN::add_atom(const char* field, const char* caption, t_atomkind kind, const char* value_def) {
    t_atom* a = ma_main->atoms().add();
    a->setFieldName(field);
    a->setCaption(caption);
    a->setKind(kind);
    a->setValueDef(value_def);
    a->setCalcType(ctLoad);
    return a;
}

void TV_CustNacdN::add_period_atoms() {
    add_atom("date_1", "Начало периода", akDtpk, "01.01.2005");
    add_atom("date_2", "Конец периода", akDtpk, "");
}

void TV_CustNacdN::set_period_end() {
    if (t_atom* end = ma_main->findatom("date_2")) end->setValueDef(date_year_last());
}

void TV_CustNacdN::set_date_format(const char* column) {
    const std::string format = get_param("event_dateformat");
    for (int i = 0; i < mg_main->Columns().count(); ++i)
        if (mg_main->Columns()[i]->FieldName() == column) mg_main->Columns()[i]->setDisplayFormat(format);
}

void TV_CustNacdN::StartForm() {
    TV_CustBookN::StartForm();
    mg_main->golast();
}

void TV_CustNacdN::AfterLoadLayout() {
    TV_CustBookN::AfterLoadLayout();
    t_atom* start = ma_main->findatom("date_1");
    if (!start) return;
    const std::string remembered = profile_read(objectName().toStdString() + "/date_1");
    if (!remembered.empty()) start->setValueDef(remembered);
}

void TV_CustNacdN::BeforeSaveLayout() {
    TV_CustBookN::BeforeSaveLayout();
    if (t_atom* start = ma_main->findatom("date_1")) profile_write(objectName().toStdString() + "/date_1", start->getvalue());
}

void TV_CustNacdN::FilesDropped(QWidget* target) {
    if (target != TextEdit1) return;
    WriteDroppedFiles();
    LoadAttachments();
    if (TMemoRecdX* r = Current()) journal_data().refreshrecord(r);
    mg_main->invalidatecurrent();
}

void TV_CustNacdN::GetBlobLink(std::string& link) {
    TMemoRecdX* r = Current();
    if (!r) raise_error("Запись не выбрана.  ");
    journal_data().ensurebloblink(r, link);
}

void TV_CustNacdN::SaveAttachments(TMemoTableX& files) {
    if (TMemoRecdX* r = Current()) journal_data().saveattachments(r, files);
}

void TV_CustNacdN::GetBlobLinkField(std::string& name) {
    name = table && table->fieldindex("blob_link") < 0 && table->fieldindex("v_blob_link") >= 0 ? "v_blob_link"
                                                                                                 : "blob_link";
}

void TV_CustNacdN::DataChanged() {
    TV_CustBookN::DataChanged();
    if (!Current()) RowChanged();
}

void TV_CustNacdN::DeleteRecord() {
    TMemoRecdX* r = Current();
    if (r && r->fieldindex("v_moving_date") >= 0) RequireBalanceDates(r->gettextbyname("v_moving_date"), "null");
    TV_CustBookN::DeleteRecord();
}

void TV_CustNacdN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (!cell.record || !cell.field || (cell.state & cs_selected)) return;
    if (cell.field->name != "v_moving_date" || cell.isnull) return;
    if (!CheckBalanceDates(cell.text, "null")) cell.color = vcl::tcolor(locked_date_color);
}

void TV_CustNacdN::BT_AtchClick() {
    const QPoint at = BT_Atch->mapToGlobal(QPoint(0, -2));
    PM_Atch->Popup(at.x(), at.y());
}

void TV_CustNacdN::BT_ViewClick() { ShowAttachedPictures(Current(), attachments_hint); }

void TV_CustNacdN::ShowPreview(const std::string& text) {
    TextEdit1->clear();
    TextEdit1->addtagtext(text);
    preview_ = text;
}

void TV_CustNacdN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    for (const QPointer<QAction>& a : popup_items_) delete a.data();
    popup_items_.clear();
    TV_CustBookN::mg_mainPopupMenu(grid, menu);
}

QAction* TV_CustNacdN::add_popup_item(QMenu* menu, QAction* before, const std::string& text, bool enabled,
                                      std::function<void()> run) {
    auto* a = new QAction(QString::fromStdString(text), menu);
    if (text == "-")
        a->setSeparator(true);
    else if (run)
        QObject::connect(a, &QAction::triggered, this, [run] { vcl::guarded(run); });
    a->setEnabled(enabled);
    menu->insertAction(before, a);
    popup_items_.emplace_back(a);
    return a;
}

void TV_CustNacdN::draw_file_count(t_cellinfo& cell) {
    const bool any = !cell.isnull && cell.text != "0" && !cell.text.empty();
    cell.text.clear();
    cell.display.clear();
    if (!any) return;
    cell.picture = GetBitmap("type_meet");
    cell.textx += 16;
}

void TV_CustNacdN::place_picture(t_cellinfo& cell, const std::string& bitmap) {
    cell.picture = GetBitmap(bitmap);
    if (cell.picture)
        cell.picrect = place_rect(vcl::Rect{0, 0, cell.picture->width(), cell.picture->height()}, cell.rect);
}

void TV_CustNacdN::draw_writer_mark(t_cellinfo& cell, bool private_row) {
    place_picture(cell, private_row ? "addr_userlock" : "addr_user");
}

void TV_CustNacdN::require_edit_rights(const TMemoRecdX* record, int edit, const char* edit_text, int others,
                                       const char* others_text, const std::string& writer_column) {
    RequireRight(edit, edit_text);
    if (record && !is_users(*record, writer_column)) RequireRight(others, others_text);
}

bool TV_CustNacdN::is_users(const TMemoRecdX& record, const std::string& column) {
    return record.gettextbyname(column) == get_peopleid();
}

}  // namespace tb
