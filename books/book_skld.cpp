#include "books/book_skld.h"

#include "books/book_contacts.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"

namespace tb {

TV_BookSkldN::TV_BookSkldN(QWidget* owner) : TV_CustBookB(owner) {
    t_columns& cols = mg_main->Columns();
    cols.add("sklad_name", "Название", 219);
    cols.add("blob_count", "Вл.", 20)->setSizing(false);
    cols.add("sklad_comment", "Примечание", 236);
    cols.add("sklad_addr", "Адрес", 184);
    cols.add("cont_name", "Владелец", 194);
    cols.add("sklad_active", "Активн.", 22, caCenter);
    mg_main->setGUID(QStringLiteral("sklads"));
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };
    TextEdit1->OnDblClick = [this](t_textcontrol&) { vcl::guarded([this] { TextEdit1DblClick(); }); };
}

void TV_BookSkldN::GetHelpPage(std::string& page) { page = GetHelpPath("bookskld.html"); }

void TV_BookSkldN::InitForm() {
    TV_CustBookB::InitForm();
    setCaption(QStringLiteral("Счета"));
    data = t_custrept::create<t_bookskld>(table.get());
}

void TV_BookSkldN::CheckRights() { RequireRight(5, "Вы не можете редактировать справочник счетов.  "); }

void TV_BookSkldN::GetNewCaption(std::string& caption) { caption = "Новый счет\t"; }

void TV_BookSkldN::GetRecordName(std::string& name) {
    name = Current() ? Current()->gettextbyname("sklad_name") : std::string();
}

void TV_BookSkldN::run_page(bool append) {
    TParam& p = *GetParams();
    t_memstream stream;
    p.setobject("det_image_stream", &stream);
    struct forget {
        TParam& p;
        ~forget() { p.setobject("det_image_stream", nullptr); }
    } forget_stream{p};
    p.setvalue("mode", append ? "append" : "update");
    ShowParamPage(&p, "param skld", [this, append] {
        if (append)
            TV_CustBookB::AppendRecord();
        else
            TV_CustBookB::EditRecord();
    });
}

void TV_BookSkldN::AppendRecord() {
    TParam& p = *GetParams();
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"det_sklad_id", "null"}, {"det_sklad_name", ""}, {"det_sklad_comment", ""}, {"det_sklad_addr", ""},
             {"det_sklad_flag", "N"}, {"det_sklad_active", "Y"}, {"det_blob_link", "null"}})
        p.setvalue(key, value);
    p.setvalue("det_cont_id", get_peopleid());
    run_page(true);
}

void TV_BookSkldN::EditRecord() {
    SetDetailParams();
    run_page(false);
}

void TV_BookSkldN::GetPreviewTitle(TMemoRecdX* record, std::string& title) {
    title = record->gettextbyname("sklad_name");
}

void TV_BookSkldN::GetPreviewText(TMemoRecdX* record, std::string& text) {
    const t_registry& s = app_settings();
    const std::string name = record->gettextbyname("sklad_name");
    text = "<s=" + std::to_string(s.FontCaptionSize) + "><n=" + s.FontCaptionName + "><c=#4>" +
           (name.empty() ? std::string("(счет без названия)") : tag_escape(name)) + "</n></c></s>" + "\r" +
           "<id=0>\r";
    const std::string addr = record->gettextbyname("sklad_addr");
    if (!addr.empty()) text += tag_escape(addr) + "\r";
    text += tag_escape(record->gettextbyname("sklad_comment"));
}

void TV_BookSkldN::TextEdit1DblClick() {
    const t_textblock* block = TextEdit1->clickedblock();
    if ((block ? block->id : 5) == picture_click_id)
        PrintPreview();
    else
        DoEdit();
}

void TV_BookSkldN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    if (!ci.record || !ci.field) return;
    const std::string& field = ci.field->name;
    const bool plain = ci.state == 0;
    bool bitmap = false;
    if (field == "sklad_name") {
        ci.picture = GetBitmap(ci.record->gettextbyname("sklad_flag") == "P" ? "menu_skladlock" : "menu_sklad");
        bitmap = true;
        if (plain && app_settings().SelectSelfSklads == "1" && ci.record->gettextbyname("cont_id") == get_peopleid())
            ci.color = mark_green;
    } else if (field == "blob_count") {
        if (ci.record->getintbyname("blob_count") > 0) {
            ci.picture = GetBitmap("type_meet");
            bitmap = true;
            ci.textx -= 4;
        }
        ci.display.clear();
    } else if (field == "sklad_active") {
        if (plain && ci.display == "Y") ci.color = mark_green;
    }
    if (bitmap && ci.picture) ci.textx = ci.picture->width() + ci.textx + 5;
}

}  // namespace tb
