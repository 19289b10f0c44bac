#include "tests/journals/journal_test_move.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "core/db/memo_facade.h"
#include "core/params/date_formats.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"

namespace journaltest {

using namespace tb;

bool t_testmove::delete_(t_record* record) {
    delete_in_transaction(record, [this] {
        memo_delete("blobs", {"blob_link", det("v_blob_link")});
        memo_delete("moving", {"moving_id", det("v_moving_id")});
    });
    return true;
}

void t_testmove::load() {
    t_journalquery q{.date_column = "v.v_moving_date",
                     .writer_column = "v.v_cont_writer",
                     .flag_column = "v.v_moving_flag",
                     .other_param = "outs_other",
                     .order = "v_moving_date",
                     .optional_period = true};
    load_journal(select, q);
}

void t_testmove::refreshrecord(TMemoRecdX* record) { refresh_by_key(record, select, "v.v_moving_id"); }

void t_testmove::ensurebloblink(TMemoRecdX* record, std::string& link) {
    link = ensure_link(record, "moving", "moving_id", "v_blob_link", "v_moving_id");
}

void TV_TestMoveN::InitForm() {
    TV_CustNacdN::InitForm();
    setCaption(QStringLiteral("Расходы"));
    data = t_custrept::create<t_testmove>(table.get());
    GetParams()->setvalue("outs_other", "1");
    mg_main->Columns().add("v_moving_num", "Номер", 47);
    mg_main->Columns().add("v_moving_date", "Дата", 113);
    AddDropTarget(TextEdit1);
    AddDropTarget(mg_main);
}

void journal_test::SetUp() {
    books_test::SetUp();
    SetDateFormats();
    db->execute("insert into contacts (cont_id, cont_name) values (40, 'Другой')");
}

void journal_test::add_move(int id, const std::string& date, int writer, const std::string& flag, int link) {
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_writer, moving_flag, "
                "blob_link) values (" +
                std::to_string(id) + ", 2, " + std::to_string(id) + ", '" + date + "', " + std::to_string(writer) +
                ", '" + flag + "', " + (link ? std::to_string(link) : std::string("null")) + ")");
}

void journal_test::regrant(const std::vector<int>& actions) {
    db->execute("delete from rights where cont_id=1");
    db->execute("delete from detailschema where sch_id=900");
    db->execute("delete from schemes where sch_id=900");
    grant_only(actions);
}

QPointer<TV_TestMoveN> journal_test::open_move() {
    QPointer<TV_TestMoveN> w = create_form<TV_TestMoveN>();
    EXPECT_TRUE(w->ShowForm(0));
    vcl::process_messages();
    return w;
}

std::vector<std::string> journal_test::ids(TMemoTableX& table, const std::string& key) {
    std::vector<std::string> out;
    for (int i = 0; i < table.count(); ++i) out.push_back(table.get_item(i)->gettextbyname(key));
    return out;
}

void journal_test::drop(QWidget* control, const std::vector<std::string>& names) {
    QList<QUrl> urls;
    for (const std::string& n : names)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(bookstest::write_test_file(files.path(), n, n))));
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &enter);
    QDropEvent e(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &e);
    vcl::process_messages();
}

}  // namespace journaltest
