#include "journals/money_window.h"

#include "core/base/text_utils.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/money_docs.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "shell/server_calls.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/draw_helpers.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_view.h"
#include "ui/windows/memo_atom.h"

namespace tb {

namespace {

t_atom* add_date_atom(t_memoatom& atoms, const char* field, const char* caption, const std::string& def) {
    t_atom* a = atoms.atoms().add();
    a->setFieldName(field);
    a->setCaption(caption);
    a->setKind(akDtpk);
    a->setCalcType(ctLoad);
    a->setValueDef(def);
    return a;
}

}  // namespace

TV_NacdMoneyN::TV_NacdMoneyN(const t_moneydef& def, QWidget* owner) : TV_CustNacdN(owner), def_(def) {
    for (const t_moneycolumn& c : def.columns) {
        const std::string f = c.field;
        const t_alignment align = f == "v_moving_num" || f == "v_moving_sopl" ? caRight
                                  : f == "v_moving_fix"                       ? caCenter
                                                                              : caLeft;
        t_columnitem* item = mg_main->Columns().add(c.field, c.caption, c.width, align);
        if (f == "v_blob_count") item->setSizing(false);
    }
    mg_main->setGUID(QString::fromUtf8(def.guid));
    // Quick moves through the rows load one preview.
    mg_main->RowInterval = 10;
    add_date_atom(*ma_main, "date_1", "Начало периода", "01.01.2005");
    add_date_atom(*ma_main, "date_2", "Конец периода", date_year_last());
    TextEdit1->OnDblClick = [this](t_textcontrol&) { TextEdit1DblClick(); };
}

void TV_NacdMoneyN::GetHelpPage(std::string& page) { page = GetHelpPath(def_.help); }

void TV_NacdMoneyN::InitForm() {
    TV_CustNacdN::InitForm();
    if (def_.event_dates)
        if (t_columnitem* c = mg_main->Columns().findfield("v_moving_date"))
            c->setDisplayFormat(get_param("event_dateformat"));
    if (t_atom* last = ma_main->findatom("date_2")) last->setValueDef(date_year_last());
    RequireRight(def_.view_right, def_.view_text);
    user_ = get_peopleid();
    GetParams()->setvalue("outs_other", GetRightFlag(def_.see_right) == 2 ? "" : "null");
    setCaption(QString::fromUtf8(def_.caption));
    data = CreateData();
    AddDropTarget(TextEdit1);
}

std::string TV_NacdMoneyN::ProfileKey() const { return objectName().toStdString() + "/date_1"; }

void TV_NacdMoneyN::AfterLoadLayout() {
    TV_CustNacdN::AfterLoadLayout();
    const std::string date = profile_read(ProfileKey());
    if (!date.empty()) ma_main->findatom("date_1")->setValueDef(date);
}

void TV_NacdMoneyN::BeforeSaveLayout() {
    TV_CustNacdN::BeforeSaveLayout();
    profile_write(ProfileKey(), ma_main->findatom("date_1")->getvalue());
}

void TV_NacdMoneyN::DataChanged() {
    TV_CustNacdN::DataChanged();
    TParam* p = GetParams();
    SB_Main->set_text(3, QString::fromStdString(def_.status + p->getvalue("date_1") + " по " + p->getvalue("date_2")));
}

std::string TV_NacdMoneyN::shown(TMemoRecdX& row, const char* field) { return tag_escape(row.gettextbyname(field)); }

std::string TV_NacdMoneyN::WriterLine(TMemoRecdX& row) {
    return app_settings().ShowWriter == "1" ? "\r\r\r\r<s=6>Создано: " + shown(row, "v_writer_name") : std::string();
}

bool TV_NacdMoneyN::IsUser(TMemoRecdX& row, const char* contact_field) {
    return row.gettextbyname(contact_field) == get_peopleid();
}

std::string TV_NacdMoneyN::PreviewText() {
    TMemoRecdX* r = Current();
    if (!r) return "нет содержания";
    std::string text;
    const std::string comment = r->isnullbyname("v_moving_comment") ? std::string() : r->gettextbyname("v_moving_comment");
    if (!comment.empty()) {
        const t_registry& s = app_settings();
        text += "<c=#4><s=" + std::to_string(s.FontCaptionSize) + "><n=" + s.FontCaptionName + ">" +
                tag_escape(comment) + "</n></s></c>\r\r";
    }
    return text + PreviewBody(*r);
}

void TV_NacdMoneyN::RowChanged() {
    TV_CustNacdN::RowChanged();
    TextEdit1->clear();
    LoadAttachments();
    TextEdit1->addtagtext(PreviewText());
}

void TV_NacdMoneyN::CheckRights() { RequireRight(def_.edit_right, def_.edit_text); }

void TV_NacdMoneyN::RequireOwnOrOthers(TMemoRecdX& row) {
    if (row.gettextbyname("v_cont_writer") != user_) RequireRight(def_.others_right, def_.others_text);
}

void TV_NacdMoneyN::GetNewCaption(std::string& caption) { caption = def_.new_caption; }

void TV_NacdMoneyN::GetRecordName(std::string& name) {
    TMemoRecdX* r = Current();
    name = r ? r->gettextbyname("v_moving_sum") : std::string();
}

void TV_NacdMoneyN::CommonDefaults(TParam& p) {
    const std::string type = std::to_string(def_.type);
    const std::pair<const char*, std::string> values[] = {
        {"det_v_moving_id", "null"},
        {"det_v_moving_type", type},
        {"det_v_moving_num", memo_value("select max(moving_num)+1 from moving where moving_type=" + type)},
        {"det_v_moving_date", GetServerNow()},
        {"det_v_moving_dopl", "0"},
        {"det_v_moving_odate", "null"},
        {"det_v_moving_sum", "0.00"},
        {"det_v_moving_discount", "0"},
        {"det_v_moving_comment", ""},
        {"det_v_moving_docum", ""},
        {"det_v_moving_fix", "Y"},
        {"det_v_moving_flag", "N"},
        {"det_v_moving_state", "Y"},
        {"det_v_cont_writer", user_}};
    for (const auto& [key, value] : values) p.setvalue(key, value);
}

void TV_NacdMoneyN::AppendRecord() {
    confirmed_ = false;
    TParam* p = GetParams();
    NewRecordDefaults(*p, Current());
    p->setvalue("mode", "append");
    if (!ShowParamPage(p, def_.page, [this] { TV_CustNacdN::AppendRecord(); })) return;
    confirmed_ = true;
}

void TV_NacdMoneyN::EditRecord() {
    confirmed_ = false;
    TMemoRecdX* r = Current();
    if (!r) return;
    RequireOwnOrOthers(*r);
    SetDetailParams();
    TParam* p = GetParams();
    p->setvalue("mode", "update");
    if (!ShowParamPage(p, def_.page, [this] { TV_CustNacdN::EditRecord(); })) return;
    confirmed_ = true;
}

void TV_NacdMoneyN::SetDetailParams() {
    TV_CustNacdN::SetDetailParams();
    TMemoRecdX* r = Current();
    if (r && data) static_cast<t_nacdouts&>(journal_data()).detailparams(*r, *GetParams());
}

void TV_NacdMoneyN::DeleteRecord() {
    TMemoRecdX* r = Current();
    if (!r) return;
    RequireOwnOrOthers(*r);
    TV_CustNacdN::DeleteRecord();
}

void TV_NacdMoneyN::TextEdit1DblClick() { DoEdit(); }

void TV_NacdMoneyN::mg_mainDrawCell(t_grid& grid) {
    TV_CustNacdN::mg_mainDrawCell(grid);
    t_cellinfo& c = grid.cellinfo;
    if (!c.record || !c.field) return;
    const std::string& f = c.field->name;
    const bool plain = !(c.state & cs_selected);
    if (f == "v_blob_count") {
        const bool files = c.record->getintbyname("v_blob_count") > 0;
        c.display.clear();
        if (files) {
            c.picture = GetBitmap("type_meet");
            c.textx += 16;
        }
    } else if (def_.user_field && f == def_.user_field) {
        c.picture = GetBitmap(c.record->gettextbyname("v_moving_flag") == "P" ? "addr_userlock" : "addr_user");
        if (c.picture) c.picrect = place_rect(vcl::Rect{0, 0, c.picture->width(), c.picture->height()}, c.rect);
        if (f == "v_moving_date") c.textx += 20;
    } else if (f == "v_moving_fix") {
        if (plain && c.display == "Y") c.color = mark_green;
    }
    if (!plain || app_settings().SelectSelfSklads != "1") return;
    for (const auto& [account, contact] : def_.own_accounts)
        if (f == account && c.record->gettextbyname(contact) == user_) c.color = mark_green;
}

}  // namespace tb
