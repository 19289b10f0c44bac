#include "shell/serv_sqls.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/file_helpers.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/special_folders.h"
#include "core/base/text_utils.h"
#include "core/base/time_helpers.h"
#include "core/base/utf8.h"
#include "core/db/memo_facade.h"
#include "core/db/sql_secrets.h"
#include "core/params/params_getters.h"
#include "core/params/safe_file.h"
#include "core/tables/memo_stream.h"
#include "shell/app_services.h"
#include "shell/rights.h"
#include "ui/controls/memo_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/screen.h"
#include "ui/vcl/window_helpers.h"
#include "ui/windows/form_manager.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

namespace {

constexpr int kConsoleRight = 1;
const char* const kHiddenStatement = "/* текст запроса с паролем не сохраняется */";

QWidget* page(QWidget* content) {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content) layout->addWidget(content);
    return p;
}

struct busy_cursor {
    busy_cursor() { vcl::Screen::set_cursor(vcl::crHourGlass); }
    ~busy_cursor() { vcl::Screen::set_cursor(vcl::crDefault); }
};

void make_history_fields(TMemoTableX& t) {
    t.clear();
    t.fieldsall_clear();
    for (const char* name : {"sql_date", "sql_text", "sql_exec", "sql_reccount"}) t.addfield(name, ftChar, 0);
}

// Entries that name a password leave the history, also those of files
// written before.
void scrub_history(TMemoTableX& t) {
    const int fi = t.fieldindex("sql_text");
    if (fi < 0) return;
    for (int i = 0; i < t.count(); ++i)
        if (TMemoRecdX* r = t.get_item(i); r && TV_ServSqlsM::holds_password(r->gettext(fi)))
            r->settext(fi, kHiddenStatement);
}

// The sort keys of the order text whose fields the table has.
std::string remaining_order(const TMemoTableX& t, const std::string& order) {
    std::string out;
    for (int n = 1; n <= count_items(order, U','); ++n) {
        const std::string item = strip_char(extract_item(order, U',', n), U' ');
        std::string name = item;
        if (!name.empty() && (name.back() == '-' || name.back() == '+')) name.pop_back();
        if (name.empty() || t.fieldindex(strip_char(name, U' ')) < 0) continue;
        if (!out.empty()) out += ',';
        out += item;
    }
    return out;
}

}  // namespace

std::string sql_history_path() {
    const std::string program = get_programdir();
    std::string folder = appdata_path(program);
    if (folder.empty()) folder = program;
    return add_backslash(folder) + "sqlexec.tbl";
}

bool TV_ServSqlsM::changing_statement(const std::string& text) {
    const std::string word = utf8::lower(extract_alpha(text));
    return word != "select" && word != "with";
}

bool TV_ServSqlsM::holds_password(const std::string& text) { return sql_names_secret(text); }

TV_ServSqlsM::TV_ServSqlsM(QWidget* owner) : TV_CustBazaMemoX(owner) {
    setCaption(QStringLiteral("sql"));
    BT_Prev->hide();
    BT_Prnt->hide();
    BT_Detl->move(229, BT_Detl->y());
    BT_Detl->setToolTip(QStringLiteral("Выполнить запрос   <b>F9"));
    BT_Detl->setGlyph(tool_glyph(tgDetail));
    BT_SXML->move(429, BT_SXML->y());
    BT_SXML->hide();
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoNullShow, xoCanNote, xoShowRawData));

    pc_main = make<QTabWidget>(this, "pc_main");
    vcl::set_align(pc_main, vcl::alClient);

    mm_main = new TMemoX;
    mm_main->setObjectName(QStringLiteral("mm_main"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(13);
    mm_main->setFont(courier);
    mm_main->setScrollbars(ssBoth);
    mm_main->setMarginLeft(10);
    mm_main->setMarginTop(5);
    add_component(mm_main);
    ts_sqls = page(mm_main);
    ts_sqls->setObjectName(QStringLiteral("ts_sqls"));
    pc_main->addTab(ts_sqls, QStringLiteral("Запрос"));

    ts_resl = page(nullptr);
    ts_resl->setObjectName(QStringLiteral("ts_resl"));
    pc_main->addTab(ts_resl, QStringLiteral("Результат"));

    mg_sqlt = new TMemoGridX;
    mg_sqlt->setObjectName(QStringLiteral("mg_sqlt"));
    add_component(mg_sqlt);
    mg_sqlt->setoptions(xo(xoEdit, xoNullShow));
    struct column {
        const char* field;
        const char* caption;
        int width;
    };
    for (const column& c : {column{"sql_date", "Дата", 102}, column{"sql_text", "Текст запроса", 528},
                            column{"sql_exec", "Время выполнения", 108}, column{"sql_reccount", "Записей", 60}}) {
        t_columnitem* item = mg_sqlt->Columns().add(c.field, c.caption, c.width);
        item->setTitleClick(false);
    }
    t_columnitem* count = mg_sqlt->Columns().findfield("sql_reccount");
    count->setDisplayFormat("0");
    count->setAlignment(caRight);
    mg_sqlt->OnDblClick = [this](t_grid& sender) { mg_sqltDblClick(sender); };
    ts_hist = page(mg_sqlt);
    ts_hist->setObjectName(QStringLiteral("ts_hist"));
    pc_main->addTab(ts_hist, QStringLiteral("История запросов"));

    t_atom* kind = ma_main->atoms().add();
    kind->setFieldName("transaction");
    kind->setCaption("Транзакция");
    kind->setValueDef("rd");
    kind->setKind(akComb);
}

TV_ServSqlsM::~TV_ServSqlsM() {
    if (mg_sqlt) mg_sqlt->settable(nullptr);
}

void TV_ServSqlsM::InitForm() {
    // Statements of every kind run here: only an administrator may open it.
    RequireRight(kConsoleRight, lang_russian ? "Вы не можете выполнять запросы SQL.  "
                                             : "You may not run SQL queries.  ");
    TV_CustBazaMemoX::InitForm();
    setCaption(QString::fromUtf8(lang_russian ? "Запрос SQL" : "SQL Query"));
    BT_Detl->setToolTip(QString::fromUtf8(lang_russian ? "Выполнить запрос   <b>F9" : "Execute query   <b>F9"));

    PN_Main->setParent(ts_resl);
    ts_resl->layout()->addWidget(PN_Main);
    PN_Main->show();

    table = memo_create(0);
    history = memo_create(0);
    make_history_fields(*history);
    mg_sqlt->settable(history.get());
    pc_main->setCurrentWidget(ts_sqls);

    t_atom* kind = ma_main->findatom("transaction");
    kind->setCaption(lang_russian ? "Транзакция" : "Transaction Type");
    kind->clearchoices();
    kind->addchoice(lang_russian ? "Чтение" : "Read", "rd");
    kind->addchoice(lang_russian ? "Чтение/Изменение" : "Read/Write", "rw");
    kind->addchoice(lang_russian ? "Изменение" : "Write", "wr");

    pc_main->setTabText(0, QString::fromUtf8(lang_russian ? " Запрос " : " Query "));
    pc_main->setTabText(1, QString::fromUtf8(lang_russian ? " Результат " : " Result "));
    pc_main->setTabText(2, QString::fromUtf8(lang_russian ? " История " : " History "));
    const char* const ru[] = {"Дата", "Запрос", "Время", "Записей"};
    const char* const en[] = {"Date", "Query", "Time", "Count"};
    for (int i = 0; i < 4; ++i) mg_sqlt->Columns().getitem(i)->setCaption(lang_russian ? ru[i] : en[i]);

    history_file = sql_history_path();
    // The result grid sits on a hidden page: the user starts by typing.
    mm_main->setFocus();
}

void TV_ServSqlsM::StartForm() {}

void TV_ServSqlsM::AfterLoadLayout() {
    TV_CustBazaMemoX::AfterLoadLayout();
    try {
        history->loadfromfile(history_file);
        if (history->fieldindex("sql_text") < 0 || history->fieldindex("sql_date") < 0 ||
            history->fieldindex("sql_exec") < 0 || history->fieldindex("sql_reccount") < 0)
            make_history_fields(*history);
    } catch (...) {
        make_history_fields(*history);
    }
    scrub_history(*history);
    mg_sqlt->settable(history.get());
}

void TV_ServSqlsM::BeforeSaveLayout() {
    TV_CustBazaMemoX::BeforeSaveLayout();
    if (!history || history_file.empty()) return;
    scrub_history(*history);
    t_memstream stream;
    history->savetostream(stream);
    // A fresh file of the owner alone (mode 0600) takes the name.
    replace_file(history_file, stream.data());
}

void TV_ServSqlsM::ShortcutControl(int key, unsigned shift, QWidget*& control) {
    TV_CustBazaMemoX::ShortcutControl(key, shift, control);
    // Inside the query editor Ctrl+A selects its text; elsewhere it refreshes.
    QWidget* focused = focusWidget();
    if (key == 'A' && shift == ss_ctrl && focused && (focused == mm_main || mm_main->isAncestorOf(focused)))
        control = nullptr;
    if (shift != 0) return;
    if (key == vcl::VK_F6) control = nullptr;
    if (key == vcl::VK_F9) control = BT_Detl;
}

void TV_ServSqlsM::ShowDetail() { execute_sql(true); }

void TV_ServSqlsM::execute_sql(bool is_new) {
    const std::string text = is_new ? mm_main->Text().toStdString() : last_sql_;
    SB_Main->set_text(3, QString::fromUtf8(lang_russian ? " Выполнение запроса..." : " Executing query..."));
    const tdatetime started = now();
    const bool changing = changing_statement(text);

    t_atom* kind = ma_main->findatom("transaction");
    const std::string key = kind ? kind->getvalue() : "rd";
    if (key == "rw")
        memo_start();
    else if (key == "wr")
        memo_start_write();
    else
        memo_start_read();
    try {
        load_sql(is_new, text);
        // The journal row joins the statement's transaction: a change
        // that cannot be journaled is not kept either.
        if (changing)
            AddHistory(2, "Запрос SQL: " + (holds_password(text) ? extract_alpha(text) + " (текст не сохраняется)" : text));
        memo_commit();
    } catch (...) {
        memo_rollback();
        SB_Main->set_text(3, QString::fromUtf8(lang_russian ? " Ошибка" : " Error"));
        throw;
    }
    const double duration = changing ? now() - started : table->querytime;
    const std::string took = elapsed_text(duration);
    if (is_new) {
        last_sql_ = text;
        TMemoRecdX* r = history->insert(0);
        r->settextbyname("sql_date", datetime_to_str(now()));
        r->settextbyname("sql_text", holds_password(text) ? kHiddenStatement : text);
        r->settextbyname("sql_exec", took);
        if (changing)
            r->setnullbyname("sql_reccount", true);
        else
            r->settextbyname("sql_reccount", std::to_string(table->count()));
        mg_sqlt->datachanged();
    }
    SB_Main->set_text(3, QString::fromUtf8(lang_russian ? " Время выполнения: " : " Execute time: ") +
                             QString::fromStdString(took));
}

void TV_ServSqlsM::load_sql(bool is_new, const std::string& text) {
    std::string order;
    if (is_new)
        mg_main->settable(nullptr);
    else
        order = table->getorder();
    table->clear();
    if (is_new)
        table->fieldsall_clear();
    else
        mg_main->datachanged();   // the grid lets go of the records just freed
    memo_open(table.get(), text, true);
    const std::string kept = remaining_order(*table, order);
    if (!kept.empty()) table->sortby(kept);
    if (is_new) {
        mg_main->Columns().clear();
        mg_main->settable(table.get());
    } else {
        mg_main->datachanged();
    }
    if (table->fieldcount() > 0) pc_main->setCurrentWidget(ts_resl);
}

void TV_ServSqlsM::Refresh(int level) {
    busy_cursor busy;
    mg_main->savepos();
    BeforeRefresh();
    if (table) {
        if (level == 1) {
            table->acceptchanges();
            table->showall();
        }
        if (level == 3 && !last_sql_.empty()) execute_sql(false);
    }
    if (mg_main->table() != table.get())
        mg_main->settable(table.get());
    else
        mg_main->datachanged();
    mg_main->restorepos();
}

void TV_ServSqlsM::mg_sqltDblClick(t_grid& sender) {
    const t_columnitem* c = sender.curcolumn();
    TMemoRecdX* r = sender.rowcount() > 0 ? sender.currecord() : nullptr;
    if (!c || !r || !sender.isdatacell(sender.Col(), sender.Row())) return;
    if (utf8::lower(c->FieldName()) != "sql_text") return;
    mm_main->setText(QString::fromStdString(r->gettextbyname("sql_text")));
    pc_main->setCurrentWidget(ts_sqls);
}

void open_sql_console() {
    static QPointer<TV_ServSqlsM> console;
    if (open_form(console)) console->ShowForm(0);
}

}  // namespace tb
