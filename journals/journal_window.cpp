#include "journals/journal_window.h"

#include "app/shell/app_services.h"
#include "app/shell/app_settings.h"
#include "books/attached_pictures.h"
#include "books/preview_pane.h"
#include "core/base/messages.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "journals/journal_data.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/pmenu_m.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"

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

void TV_CustNacdN::StartForm() {
    TV_CustBookN::StartForm();
    mg_main->golast();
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

}  // namespace tb
