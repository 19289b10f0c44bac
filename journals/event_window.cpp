#include "journals/event_window.h"

#include <QFrame>
#include <QMenu>

#include <cmath>

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/event_data.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "shell/server_calls.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

namespace {

constexpr const char* edit_text = "Вы не можете редактировать события.  ";
constexpr const char* others_text = "Вы не можете редактировать события других пользователей.  ";

// The stored text escaped; empty for null.
std::string shown(const TMemoRecdX& r, const char* column) {
    return r.isnullbyname(column) ? std::string() : tag_escape(r.gettextbyname(column));
}

bool present(const TMemoRecdX& r, const char* column) {
    return !r.isnullbyname(column) && !r.gettextbyname(column).empty();
}

}  // namespace

std::string event_preview(const TMemoRecdX& e, const TMemoTableX* members, const TMemoTableX* questions) {
    const t_registry& s = app_settings();
    std::string text;
    if (present(e, "event_place"))
        text += "<s=" + std::to_string(s.FontCaptionSize) + "><n=" + s.FontCaptionName + ">" + shown(e, "event_place") +
                "</n></s>\r\r";
    if (members && members->count() > 0) {
        text += "<id=1><c=#4><b>Участники</b></c><x=110>";
        for (int i = 0; i < members->count(); ++i) {
            const TMemoRecdX* m = members->get_item(i);
            const std::string name = shown(*m, "cont_name");
            text += m->gettextbyname("memb_flag") == "Y" ? "<u>" + name + "</u>" : name;
            if (i + 1 < members->count()) text += ", ";
        }
        text += "<id=0>\r\r";
    }
    if (questions && questions->count() > 0) {
        text += "<id=2><c=#4><b>Вопросы</b></c>\r";
        bool settled = false;
        for (int i = 0; i < questions->count(); ++i) {
            const TMemoRecdX* q = questions->get_item(i);
            if (i == 0) text += "\r";
            text += "<img=bullet_01><x=20>";
            if (q->gettextbyname("que_flag") == "Y") {
                text += "<c=#1>*</c>";
                settled = true;
            }
            text += "<x=30><o=30>" + shown(*q, "que_name");
            if (present(*q, "que_answer")) text += "\r<u>Ответ:</u> " + shown(*q, "que_answer");
            text += "</o>\r";
        }
        if (settled) text += "\r<i><c=#1>*</c>вопрос решен.</i>\r";
        text += "<id=0>\r";
    }
    if (e.gettextbyname("event_fix") == "Y") {
        std::string lines;
        const std::pair<const char*, const char*> results[] = {{"event_quality", "Качество"},
                                                               {"event_interest", "Интерес"},
                                                               {"event_commitment", "Вероятность обязательств"},
                                                               {"event_interaction", "Взаимодействие"}};
        for (const auto& [column, label] : results) {
            if (e.isnullbyname(column) || e.getintbyname(column) <= 0) continue;
            lines += std::string("<x=150>") + label + "<x=350><b>" + e.gettextbyname(column) + "%</b>\r";
        }
        if (!lines.empty()) text += "<c=#4><b>Результаты</b></c>" + lines + "\r";
    }
    if (present(e, "event_comment")) text += shown(e, "event_comment") + "\r";
    if (s.ShowWriter == "1") text += "\r\r\r\r<s=6>Создано: " + shown(e, "writer_name");
    return text;
}

TV_NacdEvenN::TV_NacdEvenN(QWidget* owner) : TV_CustNacdN(owner) {
    Bevel2 = make<QFrame>(PN_Butn, "Bevel2");
    Bevel2->setFrameShape(QFrame::VLine);
    Bevel2->setFrameShadow(QFrame::Sunken);
    Bevel2->setGeometry(435, 5, 2, 32);
    auto button = [this](const char* name, const char* hint, int left, t_toolglyph glyph) {
        auto* b = make<TButnX>(PN_Butn, name);
        b->setGeometry(left, 5, 32, 32);
        b->setFlat(true);
        b->setGlyph(tool_glyph(glyph));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    BT_Memb = button("BT_Memb", "Участники события", 441, tgMembers);
    BT_Ques = button("BT_Ques", "Решаемые вопросы", 473, tgQuestions);
    BT_Memb->OnClick = [this](TVirtualSpeedButton*) { vcl::guarded([this] { EditEventMembers(); }); };
    BT_Ques->OnClick = [this](TVirtualSpeedButton*) { vcl::guarded([this] { EditEventQuestions(); }); };

    mg_main->Columns().add("event_date", "Дата", 108);
    mg_main->Columns().add("type_name", "Событие", 121);
    mg_main->Columns().add("blob_count", "Вл.", 20)->setSizing(false);
    mg_main->Columns().add("event_place", "Место", 349);
    mg_main->Columns().add("level_name", "Важность", 83);
    mg_main->Columns().add("cont_resp", "Ответственный", 161);
    mg_main->Columns().add("event_fix", "Рез.", 23, caCenter);
    add_period_atoms();
    TextEdit1->OnDblClick = [this](t_textcontrol&) { vcl::guarded([this] { TextEdit1DblClick(); }); };
}

TV_NacdEvenN::~TV_NacdEvenN() {
    members_.reset();
    questions_.reset();
}

t_nacdeven& TV_NacdEvenN::events() { return dynamic_cast<t_nacdeven&>(journal_data()); }

void TV_NacdEvenN::GetHelpPage(std::string& page) { page = GetHelpPath("nacdeven.html"); }

void TV_NacdEvenN::InitForm() {
    TV_CustNacdN::InitForm();
    set_date_format("event_date");
    set_period_end();
    RequireRight(1035, "Вы не можете просматривать события.  ");
    GetParams()->setvalue("event_other", GetRightFlag(1038) == 2 ? "" : "null");
    setCaption(QStringLiteral("События"));
    data = t_custrept::create<t_nacdeven>(table.get());
    AddDropTarget(TextEdit1);
}

void TV_NacdEvenN::DataChanged() {
    server_day_ = std::floor(str_to_datetime(GetServerToday()));
    TV_CustNacdN::DataChanged();
    TParam* p = GetParams();
    SB_Main->set_text(3, QString::fromStdString(" События с " + p->getvalue("date_1") + " по " + p->getvalue("date_2")));
}

void TV_NacdEvenN::LoadAttachments() {
    TV_CustNacdN::LoadAttachments();
    members_.reset();
    questions_.reset();
    TMemoRecdX* r = Current();
    if (!r) return;
    const std::string id = whole_number(r->gettextbyname("event_id"));
    questions_ = memo_create(0);
    memo_open(questions_.get(), "select * from questions where event_id=" + id + " order by que_id", false);
    members_ = memo_create(0);
    memo_open(members_.get(),
              "select m.*,c.cont_name from members m,contacts c where c.cont_id=m.cont_id and m.event_id=" + id, false);
}

void TV_NacdEvenN::RowChanged() {
    TV_CustNacdN::RowChanged();
    TextEdit1->clear();
    LoadAttachments();
    TMemoRecdX* r = Current();
    ShowPreview(r ? event_preview(*r, members_.get(), questions_.get()) : std::string("<s=10>нет содержания"));
}

void TV_NacdEvenN::GetNewCaption(std::string& caption) { caption = "Новое событие\t"; }

void TV_NacdEvenN::GetRecordName(std::string& name) {
    TMemoRecdX* r = Current();
    name = r ? r->gettextbyname("type_name") + "  " + r->gettextbyname("event_date") : std::string();
}

void TV_NacdEvenN::require_edit_rights(const TMemoRecdX* record) {
    TV_CustNacdN::require_edit_rights(record, 1036, edit_text, 1037, others_text);
}

void TV_NacdEvenN::AppendRecord() {
    RequireRight(1036, edit_text);
    TParam* p = GetParams();
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, std::string>>{
             {"det_event_id", "null"},
             {"det_event_type", "null"},
             {"det_event_num", "1"},
             {"det_event_date", "null"},
             {"det_event_place", ""},
             {"det_event_comment", ""},
             {"det_event_flag", "N"},
             {"det_event_fix", "N"},
             {"det_event_level", "1"},
             {"det_cont_writer", get_peopleid()},
             {"det_event_quality", "0"},
             {"det_event_interest", "0"},
             {"det_event_commitment", "0"},
             {"det_event_interaction", "0"}})
        p->setvalue(key, value);
    ShowParamPage(p, "param even", [this] { TV_CustNacdN::AppendRecord(); });
}

void TV_NacdEvenN::EditRecord() {
    TMemoRecdX* r = Current();
    if (!r) return;
    require_edit_rights(r);
    SetDetailParams();
    ShowParamPage(GetParams(), "param even", [this] { TV_CustNacdN::EditRecord(); });
}

void TV_NacdEvenN::DeleteRecord() {
    TMemoRecdX* r = Current();
    if (!r) return;
    require_edit_rights(r);
    TV_CustNacdN::DeleteRecord();
}

void TV_NacdEvenN::edit_list(const char* object, const char* page,
                             void (t_nacdeven::*save)(TMemoRecdX*, TMemoTableX&)) {
    TMemoRecdX* r = Current();
    if (!r) return;
    require_edit_rights(r);
    SetDetailParams();
    TParam* p = GetParams();
    auto list = memo_create(0);
    p->setobject(object, list.get());
    struct forget {
        TParam* p;
        const char* name;
        ~forget() { p->setobject(name, nullptr); }
    } forget_list{p, object};
    ShowParamPage(p, page, [&] {
        (events().*save)(r, *list);
        journal_data().refreshrecord(r);
        mg_main->invalidatecurrent();
        RowChanged();
    });
}

void TV_NacdEvenN::EditEventMembers() { edit_list("members_table", "param memb", &t_nacdeven::savemembers); }

void TV_NacdEvenN::EditEventQuestions() { edit_list("questions_table", "param quns", &t_nacdeven::savequestions); }

void TV_NacdEvenN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_CustNacdN::mg_mainPopupMenu(grid, menu);
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    const bool any = Current() != nullptr;
    add_popup_item(menu, before, "Участники", any, [this] { EditEventMembers(); });
    add_popup_item(menu, before, "Вопросы", any, [this] { EditEventQuestions(); });
    add_popup_item(menu, before, "-", true, nullptr);
}

void TV_NacdEvenN::TextEdit1DblClick() {
    const t_textblock* b = TextEdit1->clickedblock();
    const int area = b ? b->id : 0;
    if (area == members_area)
        EditEventMembers();
    else if (area == questions_area)
        EditEventQuestions();
    else
        DoEdit();
}

void TV_NacdEvenN::mg_mainDrawCell(t_grid& grid) {
    TV_CustNacdN::mg_mainDrawCell(grid);
    t_cellinfo& cell = grid.cellinfo;
    if (!cell.record || !cell.field) return;
    const std::string& field = cell.field->name;
    if (field == "blob_count") {
        draw_file_count(cell);
        return;
    }
    if (field == "type_name") {
        draw_writer_mark(cell, cell.record->gettextbyname("event_flag") == "P");
        cell.textx += 20;
        return;
    }
    if (cell.state & cs_selected) return;
    if (field == "event_date" && !cell.record->isnullbyname("event_date")) {
        const tdatetime day = std::floor(cell.record->getdttmbyname("event_date"));
        if (day == server_day_)
            cell.color = mark_green;
        else if (day < server_day_)
            cell.color = mark_khaki;
    } else if (field == "level_name") {
        const std::string level = cell.record->gettextbyname("event_level");
        if (level == "1") cell.color = mark_green;
        if (level == "2") cell.color = mark_red;
    } else if (field == "event_fix" && cell.text == "Y") {
        cell.color = mark_khaki;
    }
}

}  // namespace tb
