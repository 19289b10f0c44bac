// The event pages: the event itself, its members and its questions. The
// member and question pages edit in place the tables the events journal
// passes in the list ("members_table", "questions_table"); the journal
// writes them.
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "pages/party_lists.h"
#include "shell/fixed_lists.h"
#include "shell/input_checks.h"
#include "shell/server_calls.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/memo_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/note.h"
#include "ui/markup/percent_bar.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr int kCommentLength = 4096;

// ---- "param even" ----

class page_even : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {520, 420}; }
    std::string Caption() override { return " Событие"; }
    std::string HelpPage() override { return "nacdeven.html"; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 100, 400);
        type_ = rows.combo("CB_EventType", "Событие");
        level_ = rows.combo("CB_EventLevel", "Важность", 160);
        date_ = rows.put(dialog().make<TDtpkX>(panel, "DT_EventDate"), "Дата", 160);
        date_->setValueType(vtDateTime);
        place_ = rows.edit("ED_EventPlace", "Место", 80);
        comment_ = dialog().make<TMemoX>(panel, "ME_EventComment");
        comment_->setGeometry(12, rows.top(), 496, 120);
        limit_memo(comment_, kCommentLength);
        rows.skip(128);
        flag_ = rows.check("CH_EventFlag", "Частное", "P", "Y");
        fix_ = rows.check("CH_EventFix", "Состоялось (завершено)", "Y", "N");
        QObject::connect(fix_, &QCheckBox::toggled, fix_, [this] { completion_rule(); });
        const char* names[] = {"PB_Quality", "PB_Interest", "PB_Commitment", "PB_Interaction"};
        const char* captions[] = {"Качество", "Интерес", "Вероятность обязательств", "Взаимодействие"};
        for (int i = 0; i < 4; ++i) {
            labels_[i] = dialog().make<TLablX>(panel, (std::string("LB_") + (names[i] + 3)).c_str());
            labels_[i]->setText(QString::fromUtf8(captions[i]));
            labels_[i]->setGeometry(12, rows.top() + 2, 180, 17);
            bars_[i] = dialog().make<TPercentBar>(panel, names[i]);
            bars_[i]->setGeometry(200, rows.top(), 300, 20);
            rows.skip(26);
        }
    }

    void Load() override {
        TMemoTableX& types = dialog().Table(0);
        memo_open(&types, "select * from evetypes where type_flag<>'S'", false);
        type_->settable(&types, "type_name");
        level_->settable(&event_levels(), "level_name");

        TParam& p = params();
        if (p.getvalue("det_event_date") == "null") p.setvalue("det_event_date", GetServerToday());
        type_->locate("type_id", p.getvalue("det_event_type"));
        level_->locate("event_level", p.getvalue("det_event_level"));
        date_->setvalue(p.getvalue("det_event_date"));
        place_->setvalue(shown(p.getvalue("det_event_place")));
        comment_->setText(QString::fromStdString(shown(p.getvalue("det_event_comment"))));
        flag_->setvalue(p.getvalue("det_event_flag"));
        fix_->setvalue(p.getvalue("det_event_fix"));
        for (int i = 0; i < 4; ++i) {
            int v = 0;
            if (!try_str_to_int(p.getvalue(kBarKeys[i]), v)) v = 0;
            bars_[i]->setValue(v);
        }
        flag_->setEnabled(p.getvalue("det_cont_writer") == get_param("people id"));
        completion_rule();
    }

    bool Save() override {
        CheckNoQuote(place_, place_->text().toStdString());
        CheckNoQuote(comment_, comment_->Text().toStdString());
        TParam& p = params();
        p.setvalue("det_event_type", type_->getfield("type_id"));
        p.setvalue("det_event_level", level_->getfield("event_level"));
        p.setvalue("det_event_date", date_->getvalue());
        p.setvalue("det_event_place", place_->getvalue());
        p.setvalue("det_event_comment", comment_->Text().toStdString());
        p.setvalue("det_event_flag", flag_->getvalue());
        p.setvalue("det_event_fix", fix_->getvalue());
        for (int i = 0; i < 4; ++i) p.setvalue(kBarKeys[i], std::to_string(bars_[i]->Value()));
        return true;
    }

private:
    static constexpr const char* kBarKeys[4] = {"det_event_quality", "det_event_interest", "det_event_commitment",
                                                "det_event_interaction"};

    static std::string shown(const std::string& v) { return v == "null" ? "" : v; }

    // An event is assessed only once it took place.
    void completion_rule() {
        const bool on = fix_->isChecked();
        for (int i = 0; i < 4; ++i) {
            bars_[i]->setEnabled(on);
            labels_[i]->setEnabled(on);
        }
    }

    TCombM* type_ = nullptr;
    TCombM* level_ = nullptr;
    TDtpkX* date_ = nullptr;
    TEditX* place_ = nullptr;
    TMemoX* comment_ = nullptr;
    TChkbX* flag_ = nullptr;
    TChkbX* fix_ = nullptr;
    TLablX* labels_[4] = {};
    TPercentBar* bars_[4] = {};
};

// ---- "param memb" ----

constexpr const char* kMembersHelp =
    "<img=res_info><x=26><b>Как указать участников события.</b>\r\r"
    "1. Отметьте контакт <b>слева</b>, если он участвует в событии.\r"
    "2. Отметьте контакт <b>справа</b>, если участник ответственный\rза событие.";

// The members grid: a click near the left edge of a member's flag cell
// makes that member the responsible one (or not).
class members_grid : public TMemoGridX {
public:
    using TMemoGridX::TMemoGridX;
    static constexpr int flag_column = 2;
    static constexpr int click_width = 20;

protected:
    void MouseDown(mouse_button button, unsigned shift, int x, int y) override {
        TMemoGridX::MouseDown(button, shift, x, y);
        int c = -1, r = -1;
        MouseToCell(x, y, c, r);
        if (button != mbLeft || c != flag_column || r < FixedRows() || rowindex(r) >= rowcount()) return;
        if (x - CellRect(c, r).left >= click_width) return;
        toggle_flag(rowrecord(r));
    }

private:
    void toggle_flag(TMemoRecdX* record) {
        if (!record || !record->checked) return;
        TMemoTableX* t = table();
        const int flag = t->fieldindex("memb_flag");
        const bool make_responsible = record->gettext(flag) != "Y";
        if (make_responsible)
            for (int i = 0; i < t->count(); ++i)
                if (t->get_item(i) != record && t->get_item(i)->gettext(flag) != "N") t->get_item(i)->settext(flag, "N");
        record->settext(flag, make_responsible ? "Y" : "N");
        viewport()->update();
    }
};

class page_memb : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_memb() override {
        if (grid_) grid_->settable(nullptr);
    }

    QSize DesignSize() const override { return {360, 360}; }
    std::string Caption() override { return " Участники события"; }

    void CreateControls(TPanlX* panel) override {
        grid_ = dialog().make<members_grid>(panel, "mg_main");
        grid_->setGeometry(8, 8, 344, 316);
        grid_->setviewstyle(vsCheck);
        grid_->setoptions(xo(xoHideTitle));
        t_columns& cols = grid_->Columns();
        cols.add("cont_name", "Контакт", 270);
        cols.add("memb_flag", "Флаг", 40, caCenter);
        grid_->OnSelectCell = [](t_grid&, TMemoRecdX*, TMemoFieldX* field, bool& allow) {
            if (field && field->name == "memb_flag") allow = false;
        };
        grid_->OnCheckRecord = [](t_grid& g, TMemoRecdX*) { g.viewport()->update(); };
        grid_->OnDrawCell = [](t_grid& g) { draw_cell(g); };
        help_ = dialog().make<TLablX>(panel, "LB_Help");
        help_->setText(QStringLiteral("<a href=\"help\">Помощь</a>"));
        help_->setGeometry(12, 332, 80, 17);
        QObject::connect(help_, &QLabel::linkActivated, help_, [this] { show_note(help_, kMembersHelp); });
    }

    void Load() override {
        TMemoTableX* members = params().getobject<TMemoTableX>("members_table");
        if (!members) raise_error("Не найден параметр \"members_table\"");
        memo_open(members,
                  "select c.cont_id,c.cont_name,m.memb_flag,m.memb_flag as old_flag from contacts c left join members m "
                  "on m.cont_id=c.cont_id and m.event_id=" +
                      statement_id(params().getvalue("det_event_id")) +
                      " where c.cont_flag<>'S' and (c.cont_flag<>'P' or c.cont_writer=" + people_id_sql() + ")" +
                      " order by cont_name",
                  false);
        const int flag = members->fieldindex("memb_flag");
        for (int i = 0; i < members->count(); ++i) {
            TMemoRecdX* r = members->get_item(i);
            r->checked = !r->isnull(flag);
            if (!r->checked) r->settext(flag, "N");
        }
        grid_->settable(members);
    }

private:
    static void draw_cell(t_grid& g) {
        t_cellinfo& cell = g.cellinfo;
        if (!cell.record || !cell.field) return;
        if (cell.field->name == "cont_name") {
            cell.picture = GetBitmap("menu_contact");
            cell.textx = 20;
        } else if (cell.field->name == "memb_flag") {
            cell.display.clear();
            cell.picture = cell.record->checked ? GetBitmap(cell.text == "Y" ? "mgcheck" : "mgnocheck") : nullptr;
        }
    }

    members_grid* grid_ = nullptr;
    TLablX* help_ = nullptr;
};

// ---- "param quns" ----

constexpr const char* kQuestion = "Здесь укажите вопрос.";
constexpr const char* kAnswer = "Здесь укажите ответ.";

class page_quns : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {560, 360}; }
    std::string Caption() override { return " Вопросы и ответы"; }

    void CreateControls(TPanlX* panel) override {
        list_ = dialog().make<QListWidget>(panel, "LV_Questions");
        list_->setGeometry(8, 8, 150, 310);
        if (const QImage* icon = GetBitmap("addr_user")) icon_ = QIcon(QPixmap::fromImage(*icon));
        auto* lq = dialog().make<TLablX>(panel, "LB_Question");
        lq->setText(QStringLiteral("Вопрос"));
        lq->setGeometry(168, 8, 200, 17);
        question_ = dialog().make<TMemoX>(panel, "ME_Question");
        question_->setGeometry(168, 26, 384, 110);
        auto* la = dialog().make<TLablX>(panel, "LB_Answer");
        la->setText(QStringLiteral("Ответ"));
        la->setGeometry(168, 142, 200, 17);
        answer_ = dialog().make<TMemoX>(panel, "ME_Answer");
        answer_->setGeometry(168, 160, 384, 110);
        settled_ = dialog().make<TChkbX>(panel, "CH_QueFlag");
        settled_->setText(QStringLiteral("Вопрос решен"));
        settled_->setValueOk("Y");
        settled_->setValueNo("N");
        settled_->setGeometry(168, 276, 200, 21);
        add_ = dialog().make<TButtonX>(panel, "BT_Add");
        add_->setText(QStringLiteral("Добавить"));
        add_->setGeometry(8, 326, 72, 25);
        remove_ = dialog().make<TButtonX>(panel, "BT_Delete");
        remove_->setText(QStringLiteral("Удалить"));
        remove_->setGeometry(86, 326, 72, 25);

        QObject::connect(list_, &QListWidget::currentItemChanged, list_, [this] { show_selected(); });
        question_->installEventFilter(&leave_watch_);
        leave_watch_.on_leave = [this] { store_question(); };
        QObject::connect(answer_, &QPlainTextEdit::textChanged, answer_, [this] {
            if (!filling_) store(answer_field_, answer_->Text().toStdString());
        });
        QObject::connect(settled_, &QCheckBox::toggled, settled_, [this] {
            if (!filling_) store(flag_field_, settled_->getvalue());
        });
        QObject::connect(add_, &QPushButton::clicked, add_, [this] { add_question(); });
        QObject::connect(remove_, &QPushButton::clicked, remove_, [this] { remove_question(); });
    }

    void Load() override {
        table_ = params().getobject<TMemoTableX>("questions_table");
        if (!table_) raise_error("Не найден параметр \"questions_table\"");
        memo_open(table_,
                  "select * from questions where event_id=" + statement_id(params().getvalue("det_event_id")) +
                      " order by que_id",
                  false);
        question_field_ = table_->fieldindex("que_name");
        answer_field_ = table_->fieldindex("que_answer");
        flag_field_ = table_->fieldindex("que_flag");
        if (table_->count() == 0) append_placeholder();
        const QSignalBlocker quiet(list_);
        for (int i = 0; i < table_->count(); ++i) add_item(table_->get_item(i));
        list_->setCurrentRow(0);
        show_selected();
    }

    bool Save() override {
        store_question();
        // Every question and answer is refused with an apostrophe, its item selected first.
        for (int i = 0; i < list_->count(); ++i) {
            TMemoRecdX* r = record_of(list_->item(i));
            for (int field : {question_field_, answer_field_}) {
                if (r->gettext(field).find('\'') == std::string::npos) continue;
                list_->setCurrentRow(i);
                CheckNoQuote(field == question_field_ ? question_ : answer_, r->gettext(field));
            }
        }
        list_->blockSignals(true);
        return true;
    }

private:
    struct leave_filter : QObject {
        std::function<void()> on_leave;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusOut && on_leave) on_leave();
            return false;
        }
    };

    static TMemoRecdX* record_of(QListWidgetItem* item) {
        return item ? static_cast<TMemoRecdX*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
    }
    TMemoRecdX* selected() const { return record_of(list_->currentItem()); }

    TMemoRecdX* append_placeholder() {
        TMemoRecdX* r = table_->append();
        r->settext(question_field_, kQuestion);
        r->settext(answer_field_, kAnswer);
        r->settext(flag_field_, "N");
        r->changed = false;
        r->modified = false;
        return r;
    }

    void add_item(TMemoRecdX* record) {
        auto* item = new QListWidgetItem(icon_, QString::fromStdString("Вопрос #" + std::to_string(list_->count() + 1)));
        item->setData(Qt::UserRole, QVariant::fromValue<void*>(record));
        list_->addItem(item);
    }

    void show_selected() {
        TMemoRecdX* r = selected();
        filling_ = true;
        question_->setText(r ? QString::fromStdString(r->gettext(question_field_)) : QString());
        answer_->setText(r ? QString::fromStdString(r->gettext(answer_field_)) : QString());
        settled_->setvalue(r ? r->gettext(flag_field_) : "N");
        question_->document()->setModified(false);
        answer_->document()->setModified(false);
        filling_ = false;
        for (QWidget* w : std::initializer_list<QWidget*>{question_, answer_, settled_}) w->setEnabled(r != nullptr);
    }

    void store(int field, const std::string& text) {
        if (TMemoRecdX* r = selected(); r && r->gettext(field) != text) r->settext(field, text);
    }

    void store_question() {
        if (!question_->document()->isModified()) return;
        store(question_field_, question_->Text().toStdString());
        question_->document()->setModified(false);
    }

    void add_question() {
        store_question();
        add_item(append_placeholder());
        list_->setCurrentRow(list_->count() - 1);
    }

    void remove_question() {
        QListWidgetItem* item = list_->currentItem();
        if (!item) return;
        TMemoRecdX* r = record_of(item);
        filling_ = true;
        delete item;
        filling_ = false;
        r->visible = false;
        show_selected();
    }

    QListWidget* list_ = nullptr;
    TMemoX* question_ = nullptr;
    TMemoX* answer_ = nullptr;
    TChkbX* settled_ = nullptr;
    TButtonX* add_ = nullptr;
    TButtonX* remove_ = nullptr;
    QIcon icon_;
    leave_filter leave_watch_;
    TMemoTableX* table_ = nullptr;
    int question_field_ = -1, answer_field_ = -1, flag_field_ = -1;
    bool filling_ = false;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_even(TV_FormUpdtN& dialog) { return std::make_unique<page_even>(dialog); }
std::unique_ptr<t_parampage> make_page_memb(TV_FormUpdtN& dialog) { return std::make_unique<page_memb>(dialog); }
std::unique_ptr<t_parampage> make_page_quns(TV_FormUpdtN& dialog) { return std::make_unique<page_quns>(dialog); }

}  // namespace tb
