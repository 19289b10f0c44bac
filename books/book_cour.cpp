#include "books/book_cour.h"

#include <QFrame>

#include <cmath>
#include <unistd.h>

#include "books/book_data.h"
#include "books/book_rates.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/text_utils.h"
#include "core/base/utf8.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/course_service.h"
#include "shell/rate_line.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/memo_atom.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

namespace {

constexpr const char* kRefused = "Вы не можете редактировать справочник курсов валют.  ";
constexpr const char* kRateCurrencies =
    "select * from currency where curr_flag<>'S' and curr_flag<>'Y' and curr_sign<>''";

t_atom* add_atom(TMemoAtomX& atoms, const char* field, const char* caption, t_atomkind kind, t_calctype calc) {
    t_atom* a = atoms.atoms().add();
    a->setFieldName(field);
    a->setCaption(caption);
    a->setKind(kind);
    a->setCalcType(calc);
    return a;
}

std::string date_key(const QObject* window) { return window->objectName().toStdString() + "/date_1"; }

}  // namespace

TV_BookCourN::TV_BookCourN(QWidget* owner) : TV_CustBookN(owner) {
    add_atom(*ma_main, "date_1", "Начало периода", akDtpk, ctLoad);
    add_atom(*ma_main, "date_2", "Конец периода", akDtpk, ctLoad);
    add_atom(*ma_main, "curr_id", "Валюта", akComb, ctBath);
    t_atom* show = add_atom(*ma_main, "show_type", "Показывать", akComb, ctBath);
    show->setValueDef("1");
    show->addchoice("За весь период", "0");
    show->addchoice("Последний курс", "1");

    mg_main->setGUID(QStringLiteral("course"));
    t_columns& cols = mg_main->Columns();
    cols.add("course_date", "Дата", 145);
    cols.add("course_numb", "Единиц", 49, caRight);
    cols.add("curr_sign", "Валюта", 61);
    t_columnitem* price = cols.add("course_price", "Курс", 79, caRight);
    price->setDisplayFormat("0.00####");

    auto* bevel = make<QFrame>(PN_Butn, "Bevel2");
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(436, 5, 2, 32);
    BT_Inet = make<TButnX>(PN_Butn, "BT_Inet");
    BT_Inet->setGeometry(441, 5, 32, 32);
    BT_Inet->setFlat(true);
    BT_Inet->setGlyph(tool_glyph(tgInternet));
    BT_Inet->setToolTip(QStringLiteral("Получить из  <b><c=clmaroon>Интернет"));
    BT_Inet->OnClick = [this](TVirtualSpeedButton*) { BT_InetClick(); };
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };
}

void TV_BookCourN::GetHelpPage(std::string& page) { page = GetHelpPath("bookcour.html"); }

void TV_BookCourN::InitForm() {
    TV_CustBookN::InitForm();
    if (t_columnitem* date = mg_main->Columns().findfield("course_date"))
        date->setDisplayFormat(get_param("event_dateformat"));
    today_ = tb::today();
    std::string base;
    GetBaseCurrency(true, base);
    ma_main->findatom("date_2")->setValueDef(date_year_last());
    t_atom* curr = ma_main->findatom("curr_id");
    curr->clearchoices();
    curr->addchoice("Все", "null");
    auto currencies = memo_create(0);
    memo_open(currencies.get(),
              "select * from currency where curr_flag<>'S' and curr_id<>" + whole_number(base) + " order by curr_name",
              false);
    for (int i = 0; i < currencies->count(); ++i)
        curr->addchoice(currencies->get_item(i)->gettextbyname("curr_name"),
                        currencies->get_item(i)->gettextbyname("curr_id"));
    curr->setValueDef("null");
    setCaption(QStringLiteral("Курсы валют"));
    data = t_custrept::create<t_bookcour>(table.get());
}

void TV_BookCourN::AfterLoadLayout() {
    TV_CustBookN::AfterLoadLayout();
    const std::string remembered = profile_read(date_key(this));
    if (!remembered.empty()) ma_main->findatom("date_1")->setvalue(remembered);
}

void TV_BookCourN::BeforeSaveLayout() {
    TV_CustBookN::BeforeSaveLayout();
    profile_write(date_key(this), ma_main->findatom("date_1")->getvalue());
}

void TV_BookCourN::DataChanged() {
    TV_CustBookN::DataChanged();
    TParam& p = *GetParams();
    SB_Main->set_text(3, QString::fromStdString(" Курсы с " + p.getvalue("date_1") + " по " + p.getvalue("date_2") +
                                                " [" + p.getvalue("curr_id_name") + "]"));
}

void TV_BookCourN::CheckRights() { RequireRight(6, kRefused); }

void TV_BookCourN::GetNewCaption(std::string& caption) { caption = "Новый курс\t"; }

void TV_BookCourN::GetRecordName(std::string& name) {
    name = Current() ? Current()->gettextbyname("course_date") : std::string();
}

void TV_BookCourN::AppendRecord() {
    TParam& p = *GetParams();
    if (TMemoRecdX* r = Current()) {
        p.setvalue("det_curr_in", r->gettextbyname("curr_in"));
        p.setvalue("det_course_price", r->gettextbyname("course_price"));
    } else {
        p.setvalue("det_curr_in", "null");
        p.setvalue("det_course_price", "1");
    }
    std::string base;
    GetBaseCurrency(true, base);
    p.setvalue("det_curr_out", base);
    p.setvalue("det_course_date", datetime_to_str(now()));
    p.setvalue("det_course_numb", "null");
    p.setvalue("mode", "append");
    ShowParamPage(&p, "param cour", [this] { TV_CustBookN::AppendRecord(); });
}

void TV_BookCourN::EditRecord() {
    SetDetailParams();
    GetParams()->setvalue("mode", "update");
    ShowParamPage(GetParams(), "param cour", [this] { TV_CustBookN::EditRecord(); });
}

void TV_BookCourN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    if (!ci.field || !ci.record || !utf8::iequals(ci.field->name, "course_date")) return;
    ci.picture = GetBitmap("addr_user");
    ci.textx += 20;
    if (ci.state == 0 && std::floor(ci.record->getdttmbyname("course_date")) == std::floor(today_)) ci.color = mark_green;
}

void TV_BookCourN::BT_InetClick() {
    CheckRights();
    TParam& p = *GetParams();
    p.setvalue("date_title", "Укажите дату на которую необходимо\rполучить курсы валют");
    p.setvalue("select_date", datetime_to_str(now()));
    if (!ShowParamPage(&p, "param date")) return;
    const std::string base_sign = utf8::upper(
        memo_recd_value("select curr_sign from currency where curr_id=" + whole_number(get_param("currency default"))));
    std::string base;
    GetBaseCurrency(true, base);
    p.setvalue("det_curr_out", base);
    p.setvalue("det_course_date", p.getvalue("select_date"));
    const std::string file = course_file_path();
    std::string errors;
    auto note = [&errors](const std::string& text) { errors += (errors.empty() ? "" : "\r\r") + text; };
    struct cleanup {
        TV_BookCourN* w;
        std::string file;
        ~cleanup() {
            ::unlink(file.c_str());
            w->mg_main->datachanged();
            w->mg_main->golast();
            vcl::process_messages();
        }
    };
    {
        cleanup done{this, file};
        // A failed transfer is reported once; each currency then fails on
        // its own.
        try {
            LoadCourseFile(p.getvalue("det_course_date"), file);
        } catch (const e_error& e) {
            note(e.what());
        }
        auto currencies = memo_create(0);
        memo_open(currencies.get(), kRateCurrencies, false);
        const std::string only = p.getvalue("curr_id");
        const std::string day = p.getvalue("det_course_date");
        data->params = &p;
        for (int i = 0; i < currencies->count(); ++i) {
            const TMemoRecdX* c = currencies->get_item(i);
            if (only != "null" && only != c->gettextbyname("curr_id")) continue;
            try {
                std::string line;
                CalcCourseLine(file, base_sign, c->gettextbyname("curr_sign"), line);
                const rate_line_parts parts = split_rate_line(line);
                p.setvalue("det_curr_in", c->gettextbyname("curr_id"));
                p.setvalue("det_course_price", parts.value);
                p.setvalue("det_course_numb", parts.nominal);
                p.setvalue("det_course_date", day);
                data->insert();
            } catch (const e_abort&) {
                throw;
            } catch (const std::exception& e) {
                note(e.what());
            }
        }
    }
    if (!errors.empty()) show_error(errors);
}

}  // namespace tb
