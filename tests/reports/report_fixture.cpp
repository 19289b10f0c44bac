#include "tests/reports/report_fixture.h"

#include <QFile>
#include <QMdiArea>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <cstdlib>

#include "core/base/lang.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "shell/rights.h"
#include "tests/support/engine_root.h"
#include "ui/report/platform_printer.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/vcl/form.h"
#include "ui/vcl/screen.h"

namespace reptest {

namespace {

// Before main: the settings object and the lock files never touch the
// machine's own folders.
struct process_environment {
    tbtest::temp_dir folder{"tbreportsenv"};
    process_environment() {
        ::setenv("TALLYBROOK_REGISTRY_DIR", (folder.path() + "registry/").c_str(), 1);
        ::mkdir((folder.path() + "runtime").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (folder.path() + "runtime").c_str(), 1);
        tb::set_lang_russian(true);
    }
};
process_environment& environment() {
    static process_environment env;
    return env;
}
const bool made_early = (environment(), true);

const char* const household[] = {
    "insert into contacts (cont_id, cont_name, cont_flag, cont_writer, cont_code) values (3, 'Мария', 'N', 1, 'maria')",
    "insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (4, 'Магазин', 'N', 1)",
    "insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (5, 'Банк', 'N', 1)",
    "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (10, 'Кошелек', 1, 'N')",
    "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (11, 'Карта', 1, 'N')",
    "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (12, 'Копилка', 3, 'P')",
    "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (13, 'Касса магазина', 4, 'N')",
    // Мария's scheme: the reports and the journal, no see-others' flag.
    "insert into schemes (sch_id, sch_name) values (2, 'Семья')",
    "insert into detailschema (sch_id, ctrl_id, dsh_flag) select 2, ctrl_id, '2' from controls "
    "where ctrl_id in (96, 2000, 2001, 2002, 2003, 2004, 2005, 2006)",
    "insert into rights (sch_id, cont_id, righ_until) values (2, 3, '01.01.3000')",
    // Goods: two classes, two groups.
    "insert into klasses (klass_id, klass_type, klass_name, klass_color) values (20, 2, 'Еда', 255)",
    "insert into klasses (klass_id, klass_type, klass_name, klass_color) values (21, 2, 'Дом', 65280)",
    "insert into klasses (klass_id, klass_type, klass_name, klass_color) values (22, 2, 'Одежда', 16711680)",
    "update groups set group_name='Продукты' where group_char='A'",
    "update groups set group_name='Хозяйство' where group_char='B'",
    "insert into tovars (tovar_id, klass_id, tovar_name, tovar_group) values (101, 20, 'Хлеб', 'A')",
    "insert into tovars (tovar_id, klass_id, tovar_name, tovar_group) values (102, 21, 'Лампа', 'BC')",
    // Initial balances: an older and a newer one of the wallet, the card's
    // dollars, Мария's private money box.
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, cont_writer) values (1, 20, 1, '01.12.2023', 2, 1, 1, 10, 1, 500, 1)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, cont_writer) values (2, 20, 2, '01.01.2024', 2, 1, 1, 10, 1, 1000, 1)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, cont_writer) values (3, 20, 3, '01.01.2024', 2, 1, 1, 11, 2, 100, 1)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, cont_writer, moving_flag) values (4, 20, 4, '01.01.2024', 2, 1, 3, 12, 1, 300, 3, 'P')",
    // An income of 1500 into the wallet.
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, moving_comment, cont_writer) values (5, 1, 1, '05.03.2024 10:00', 5, 1, 1, 10, 1, 1500, "
    "'Зарплата', 1)",
    // Purchases: 80 in roubles from the wallet (bread and a lamp), 20
    // dollars from the card (a lamp).
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, moving_comment, cont_writer) values (6, 2, 1, '10.03.2024 18:30', 1, 10, 4, 13, 1, 80, "
    "'Продукты', 1)",
    "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (6, 101, 2, 15, 30)",
    "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (6, 102, 1, 50, 50)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, cont_writer) values (7, 2, 2, '11.03.2024 12:00', 1, 11, 4, 13, 2, 20, 1)",
    "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (7, 102, 1, 20, 20)",
    // A transfer of 200 from the wallet to the card, an exchange leg of 10
    // dollars from the card.
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, cont_writer) values (8, 3, 1, '12.03.2024 09:00', 1, 10, 1, 11, 1, 200, 1)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
    "curr_id, moving_sum, cont_writer) values (9, 4, 1, '13.03.2024 09:00', 1, 11, 2, 2, 2, 10, 1)",
    // A credit of 1000 from the bank into the wallet with three schedule
    // rows: one paid (fixed, settled), one due on 16.03, one on 01.05.
    "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
    "cont_in, sklad_in, curr_id, moving_sum, cont_writer) values (10, 5, 1, '01.02.2024 10:00', '01.06.2024', "
    "5, 1, 1, 10, 1, 1000, 1)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
    "cont_in, sklad_in, curr_id, moving_sum, moving_iw, moving_fix, moving_state, cont_writer) values "
    "(11, 5, 2, '01.03.2024 10:00', '01.03.2024', 1, 10, 5, 1, 1, 300, 10, 'Y', 'Y', 1)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
    "cont_in, sklad_in, curr_id, moving_sum, moving_iw, moving_fix, moving_state, cont_writer) values "
    "(12, 5, 3, '16.03.2024', '16.03.2024', 1, 10, 5, 1, 1, 300, 10, 'N', 'N', 1)",
    "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
    "cont_in, sklad_in, curr_id, moving_sum, moving_iw, moving_fix, moving_state, cont_writer) values "
    "(13, 5, 4, '01.05.2024', '01.05.2024', 1, 10, 5, 1, 1, 400, 10, 'N', 'N', 1)",
    // Dollar rates for 40 days: 90.00 on 05.02.2024 up by 0.10 a day.
    "execute block as declare variable i integer = 0; begin while (i < 40) do begin "
    "insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
    "(2, 1, cast('05.02.2024' as timestamp) + :i, 1, 90 + :i * 0.1); i = i + 1; end end",
    // The history journal.
    "insert into history (history_id, history_date, history_pc, cont_id, history_code, history_comment) values "
    "(1, '29.02.2024 23:00', 'home', 1, 0, 'Вход в программу')",
    "insert into history (history_id, history_date, history_pc, cont_id, history_code, history_comment) values "
    "(2, '01.03.2024 08:00', 'home', 3, 1, 'Изменен курс')",
    "insert into history (history_id, history_date, history_pc, cont_id, history_code, history_comment) values "
    "(3, '15.03.2024', 'home', 99, 2, 'Ошибка связи')",
    "set generator gen_hist to 100",
};

}  // namespace

void report_test::SetUp() {
    (void)made_early;
    screen = std::make_unique<tbtest::recording_display>();
    tb::set_param("profile user", dir.file("tallybrook.ini"));
    tb::profile_open();
    ::mkdir((dir.path() + "temp").c_str(), 0700);
    tb::set_param("program_dir", tbtest::engine_root::source_dir() + "resources/");
    tb::set_param("temp dir", dir.path() + "temp/");
    tb::set_param("help_dir", dir.path() + "help/");
    tb::set_param("event_dateformat", "dd.mm.yyyy hh:nn");
    db = std::make_unique<tbtest::schema_database>("reports");
    for (const char* s : household) db->execute(s);
    sql("alter procedure get_now returns (v_now timestamp) as begin v_now = '14.03.2024 12:00'; suspend; end");
    tb::memo_connect(db->path(), "");
    login_as(1);
    main_window = std::make_unique<QWidget>();
    main_window->resize(1000, 700);
    auto* layout = new QVBoxLayout(main_window.get());
    mdi = new QMdiArea(main_window.get());
    layout->addWidget(mdi);
    main_window->show();
    tb::vcl::Screen::set_mdi_area(mdi);
    tb::report::ReportPrinter& printer = tb::platform_printer();
    printer.select(-1);
    printer.chooseOutputFile = [](const QString&) {
        ADD_FAILURE() << "a print asked for its file";
        return QString();
    };
}

void report_test::TearDown() {
    tb::vcl::set_modal_hook(nullptr);
    tb::vcl::Screen::set_mdi_area(nullptr);
    main_window.reset();
    for (tb::vcl::Form* f : std::vector<tb::vcl::Form*>(tb::vcl::Screen::forms())) f->deleteLater();
    tb::vcl::process_messages();
    tb::platform_printer().setOutputFileName(QString());
    tb::FreeRights();
    try {
        while (tb::ib_counter() > 0) tb::memo_rollback();
        tb::memo_disconnect();
    } catch (...) {
    }
    db.reset();
    tb::profile_close();
    tb::set_param("profile user", "");
    tb::set_param("people id", "null");
    screen.reset();
}

void report_test::login_as(int id) {
    tb::set_param("people id", std::to_string(id));
    tb::set_param("people_name", id == 1 ? "Администратор" : "Мария");
    tb::LoadRights();
}

void report_test::on_modal(std::function<void(QWidget* window)> action) {
    tb::vcl::set_modal_hook([action](QWidget* w) {
        std::function<void(QWidget*)> act = action;
        tb::vcl::set_modal_hook(nullptr);
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window, act] {
            if (window) act(window);
        });
        QTimer::singleShot(8000, w, [window] {
            auto* f = dynamic_cast<tb::vcl::Form*>(window.data());
            if (!f || !f->is_modal()) return;
            ADD_FAILURE() << "a modal window stayed open";
            f->setModalResult(tb::vcl::mrCancel);
        });
    });
}

void report_test::sql(const std::string& statement) { db->execute(statement); }

QString report_test::print_to(const std::string& name) {
    const QString path = QString::fromStdString(dir.file(name));
    tb::platform_printer().setOutputFileName(path);
    return path;
}

std::vector<std::string> column_texts(const tb::TMemoTableX& table, const std::string& field) {
    std::vector<std::string> out;
    for (int i = 0; i < table.count(); ++i)
        if (const tb::TMemoRecdX* r = table.get_item(i); r && r->visible) out.push_back(r->gettextbyname(field));
    return out;
}

std::vector<QString> page_texts(const tb::report::PreparedPage& page) {
    std::vector<QString> out;
    for (const tb::report::DisplayItem& i : page.items)
        if (i.kind == tb::report::ObjectKind::Text) out.push_back(i.text);
    return out;
}

int pdf_page_count(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++n;
    return n;
}

}  // namespace reptest
