#include "journals/money_window.h"

#include "app/pages/form_updt.h"
#include "app/shell/app_settings.h"
#include "app/shell/rights.h"
#include "app/shell/server_calls.h"
#include "app/shell/shared_bitmaps.h"
#include "core/base/text_utils.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/draw_helpers.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_view.h"
#include "ui/windows/memo_atom.h"

namespace tb {

namespace {

std::string date_key(const QObject* window) { return window->objectName().toStdString() + "/date_1"; }

}  // namespace

std::string preview_value(const TMemoRecdX& r, const char* column) { return tag_escape(r.gettextbyname(column)); }

TV_NacdMoneyN::TV_NacdMoneyN(QWidget* owner, const money_rights& rights) : TV_CustNacdN(owner), rights_(rights) {}

std::string TV_NacdMoneyN::user() { return people_id_sql(); }

void TV_NacdMoneyN::add_columns(const char* guid, const std::vector<money_column>& columns) {
    mg_main->setGUID(QString::fromUtf8(guid));
    for (const money_column& c : columns) mg_main->Columns().add(c.field, c.caption, c.width, c.align)->setSizing(c.sizing);
}

void TV_NacdMoneyN::add_period_atoms() {
    const std::pair<const char*, const char*> atoms[] = {{"date_1", "Начало периода"}, {"date_2", "Конец периода"}};
    for (const auto& [field, caption] : atoms) {
        t_atom* a = ma_main->atoms().add();
        a->setFieldName(field);
        a->setCaption(caption);
        a->setKind(akDtpk);
        a->setCalcType(ctLoad);
    }
    ma_main->findatom("date_1")->setValueDef("01.01.2005");
}

void TV_NacdMoneyN::open_journal(const std::vector<const char*>& date_columns, const char* caption) {
    for (const char* c : date_columns)
        if (t_columnitem* column = mg_main->Columns().findfield(c)) column->setDisplayFormat(get_param("event_dateformat"));
    if (t_atom* last = ma_main->findatom("date_2")) last->setValueDef(date_year_last());
    RequireRight(rights_.view, rights_.view_text);
    GetParams()->setvalue("outs_other", GetRightFlag(rights_.see_others) == 2 ? "" : "null");
    setCaption(QString::fromUtf8(caption));
}

void TV_NacdMoneyN::AfterLoadLayout() {
    TV_CustNacdN::AfterLoadLayout();
    if (!remember_date_) return;
    const std::string remembered = profile_read(date_key(this));
    if (!remembered.empty()) ma_main->findatom("date_1")->setValueDef(remembered);
}

void TV_NacdMoneyN::BeforeSaveLayout() {
    TV_CustNacdN::BeforeSaveLayout();
    if (remember_date_) profile_write(date_key(this), ma_main->findatom("date_1")->getvalue());
}

void TV_NacdMoneyN::require_edit() {
    RequireRight(rights_.edit, rights_.edit_text);
    if (TMemoRecdX* r = Current(); r && r->gettextbyname("v_cont_writer") != user())
        RequireRight(rights_.others, rights_.others_text);
}

std::string TV_NacdMoneyN::comment_head(const TMemoRecdX& r) {
    if (r.isnullbyname("v_moving_comment") || r.gettextbyname("v_moving_comment").empty()) return {};
    const t_registry& s = app_settings();
    return "<c=#4><s=" + std::to_string(s.FontCaptionSize) + "><n=" + s.FontCaptionName + ">" +
           preview_value(r, "v_moving_comment") + "</n></s></c>\r\r";
}

std::string TV_NacdMoneyN::writer_line(const TMemoRecdX& r, const char* returns) {
    if (app_settings().ShowWriter != "1") return {};
    return std::string(returns) + "<s=6>Создано: " + preview_value(r, "v_writer_name");
}

void TV_NacdMoneyN::period_status(const std::string& prefix, const std::string& tail) {
    TParam& p = *GetParams();
    SB_Main->set_text(3, QString::fromStdString(prefix + p.getvalue("date_1") + " по " + p.getvalue("date_2") + tail));
}

void TV_NacdMoneyN::draw_money_cell(t_grid& grid, bool user_picture) {
    TV_CustNacdN::mg_mainDrawCell(grid);
    t_cellinfo& c = grid.cellinfo;
    if (!c.record || !c.field) return;
    const std::string& name = c.field->name;
    if (name == "v_blob_count") {
        const bool files = c.record->getintbyname("v_blob_count") > 0;
        c.display.clear();
        c.text.clear();
        if (files) {
            c.picture = GetBitmap("type_meet");
            c.textx += 16;
        }
    } else if (name == "v_moving_num" && user_picture) {
        if (const QImage* picture = GetBitmap(c.record->gettextbyname("v_moving_flag") == "P" ? "addr_userlock"
                                                                                               : "addr_user")) {
            c.picture = picture;
            c.picrect = place_rect(vcl::Rect{0, 0, picture->width(), picture->height()}, c.rect);
        }
    } else if (name == "v_moving_fix" && !(c.state & cs_selected) && c.text == "Y") {
        c.color = mark_green;
    }
}

std::string TV_NacdMoneyN::own(const TMemoRecdX& r, const char* contact, const char* account) {
    return r.gettextbyname(contact) == user() ? r.gettextbyname(account) : "null";
}

void TV_NacdMoneyN::put(const std::vector<std::pair<const char*, std::string>>& values) {
    TParam& p = *GetParams();
    for (const auto& [key, v] : values) p.setvalue(key, v);
}

void TV_NacdMoneyN::append_with(const char* page) {
    GetParams()->setvalue("mode", "append");
    if (ShowParamPage(GetParams(), page)) TV_CustNacdN::AppendRecord();
}

void TV_NacdMoneyN::edit_with(const char* page) {
    if (!Current()) return;
    require_edit();
    SetDetailParams();
    GetParams()->setvalue("mode", "update");
    if (ShowParamPage(GetParams(), page)) TV_CustNacdN::EditRecord();
}

}  // namespace tb
