// The journal data-class base and the journal base window over a small
// journal of expenses: the period and visibility of a load, the kept sort,
// the link rule, the delete, the lock colour, drops on the preview and the
// attached pictures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "tests/books/attach_test_files.h"
#include "tests/journals/journal_test_move.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_view.h"
#include "ui/report/preview_window.h"
#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"

namespace {

using namespace tb;
using journaltest::journal_test;
using journaltest::TV_TestMoveN;

using JournalBase = journal_test;

std::string image_bytes(const char* format) {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A GIF of one pixel.
const std::string gif_bytes("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                            "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                            43);

TEST_F(JournalBase, APeriodHoldsItsLastDayAndTheRowsTheUserMaySee) {
    add_move(1, "31.12.2026 23:59");
    add_move(2, "01.01.2027 00:00");
    add_move(3, "01.01.2026 00:00");
    add_move(4, "31.12.2025 23:59");
    add_move(5, "01.06.2026", 40, "N");
    add_move(6, "01.06.2026", 40, "P");
    add_move(7, "02.06.2026", 1, "P");
    auto table = memo_create(0);
    auto params = param_create();
    auto d = t_custrept::create<journaltest::t_testmove>(table.get());
    d->params = params.get();
    params->setvalue("date_1", "01.01.2026");
    params->setvalue("date_2", "31.12.2026");
    struct {
        const char* other;
        std::vector<std::string> ids;   // in date order
    } cases[] = {{"null", {"3", "7", "1"}}, {"1", {"3", "5", "6", "7", "1"}}};
    cases[1].ids = {"3", "5", "7", "1"};   // another's private row stays hidden
    for (const auto& c : cases) {
        table->clearorder();
        params->setvalue("outs_other", c.other);
        d->load();
        EXPECT_EQ(ids(*table, "v_moving_id"), c.ids) << c.other;
    }
    // A chosen order is kept across reloads.
    table->sortby("v_moving_num-");
    d->load();
    EXPECT_EQ(ids(*table, "v_moving_id"), (std::vector<std::string>{"7", "5", "3", "1"}));
    // A parameter the select needs and the window did not set stops the load.
    auto bare = param_create();
    d->params = bare.get();
    EXPECT_THROW(d->load(), e_error);
    EXPECT_EQ(table->count(), 4);
}

TEST_F(JournalBase, TheLinkRuleGivesOneLinkAndTheRefreshKeepsAGoneRow) {
    add_move(1, "01.06.2026");
    add_move(2, "02.06.2026", 1, "N", 77);
    QPointer<TV_TestMoveN> w = open_move();
    ASSERT_EQ(w->table->count(), 2);
    EXPECT_EQ(w->Current(), w->table->get_item(1));   // the first load ends on the newest row
    auto& d = dynamic_cast<journaltest::t_testmove&>(*w->data);
    TMemoRecdX* first = w->table->get_item(0);
    std::string link;
    d.ensurebloblink(first, link);
    EXPECT_NE(link, "null");
    EXPECT_EQ(value("select blob_link from moving where moving_id=1"), link);
    EXPECT_EQ(first->gettextbyname("v_blob_link"), link);
    std::string again;
    d.ensurebloblink(first, again);
    EXPECT_EQ(again, link);
    d.ensurebloblink(w->table->get_item(1), again);
    EXPECT_EQ(again, "77");

    // Another program deleted the row: its values stay, with the warning.
    db->execute("delete from moving where moving_id=2");
    d.refreshrecord(w->table->get_item(1));
    EXPECT_EQ(w->table->get_item(1)->gettextbyname("v_moving_num"), "2");
    EXPECT_EQ(box_texts().back(), "Невозможно обновить запись.  ");
}

TEST_F(JournalBase, AttachmentListAddsRenamesAndRemovesInOneSave) {
    add_move(1, "01.06.2026", 1, "N", 0);
    QPointer<TV_TestMoveN> w = open_move();
    auto& d = dynamic_cast<journaltest::t_testmove&>(*w->data);
    TMemoRecdX* r = w->table->get_item(0);
    // The first file gives the document its link.
    auto files = memo_create(0);
    files->addfield("blob_id", ftIntg, 0);
    files->addfield("blob_file", ftChar, 64);
    files->addfield("blob_name", ftChar, 64);
    files->addfield("blob_data", ftBlob, 0);
    TMemoRecdX* f = files->append();
    f->settextbyname("blob_file", "a.txt");
    f->settextbyname("blob_name", "a.txt");
    f->setblockbyname("blob_data", t_block(std::string_view("aaa")));
    d.saveattachments(r, *files);
    const std::string link = value("select blob_link from moving where moving_id=1");
    ASSERT_NE(link, "<none>");
    EXPECT_EQ(value("select count(*) from blobs where blob_link=" + link), "1");

    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) values (900, " + link +
                ", 0, 'b.txt', 'b')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) values (901, " + link +
                ", 0, 'c.txt', 'c')");
    files->clear();
    auto stored = [&](const char* id, const char* file) {
        TMemoRecdX* s = files->append();
        s->settextbyname("blob_id", id);
        s->settextbyname("blob_file", file);
        s->settextbyname("blob_name", file);
        return s;
    };
    stored("900", "b.txt")->settextbyname("blob_name", "Новое имя");
    stored("901", "c.txt")->visible = false;
    files->get_item(0)->modified = true;
    TMemoRecdX* added = files->append();
    added->settextbyname("blob_file", "d.txt");
    added->settextbyname("blob_name", "d.txt");
    added->setblockbyname("blob_data", t_block(std::string_view("ddd")));
    d.saveattachments(r, *files);
    EXPECT_EQ(rows("select blob_file, blob_name from blobs where blob_link=" + link + " order by blob_file"),
              (std::vector<std::vector<std::string>>{{"a.txt", "a.txt"}, {"b.txt", "Новое имя"}, {"d.txt", "d.txt"}}));
}

TEST_F(JournalBase, LockedDatesAreColouredAndCannotBeDeleted) {
    add_move(1, "10.03.2026 18:00");   // on the last balance day
    add_move(2, "11.03.2026 00:00");   // the day after
    app_settings().LastBalance = str_to_datetime("10.03.2026");
    QPointer<TV_TestMoveN> w = open_move();
    ASSERT_EQ(w->table->count(), 2);
    const int date_col = 2;   // grid column 1 is the number
    struct {
        int row;
        bool selected;
        unsigned color;
    } cases[] = {{0, false, locked_date_color}, {1, false, unsigned(vcl::clWindow)}, {0, true, 0}};
    for (const auto& c : cases) {
        // The current cell is the date of row 0 for the selected case, else
        // the other row's.
        w->mg_main->movecell(date_col, w->mg_main->recordrow(c.selected ? 0 : 1 - c.row));
        vcl::process_messages();
        w->mg_main->preparecell(date_col, w->mg_main->recordrow(c.row), 0, vcl::Rect());
        const t_cellinfo& cell = w->mg_main->cellinfo;
        ASSERT_EQ(cell.field->name, "v_moving_date");
        if (c.selected)
            EXPECT_NE(unsigned(cell.color), locked_date_color) << c.row;
        else
            EXPECT_EQ(unsigned(cell.color), c.color) << c.row;
    }
    // The number column is never coloured.
    w->mg_main->preparecell(1, w->mg_main->recordrow(0), 0, vcl::Rect());
    EXPECT_NE(unsigned(w->mg_main->cellinfo.color), locked_date_color);

    // A locked delete is refused before any question.
    w->mg_main->setRow(w->mg_main->recordrow(0));
    vcl::process_messages();
    screen->boxes.clear();
    EXPECT_THROW(w->DoDelete(), std::exception);   // the command is abandoned
    EXPECT_EQ(box_texts(), (std::vector<std::string>{balance_rule_text}));   // no question before it
    EXPECT_EQ(value("select count(*) from moving"), "2");

    // The day after asks and deletes.
    w->mg_main->setRow(w->mg_main->recordrow(1));
    vcl::process_messages();
    screen->boxes.clear();
    screen->answers.push_back(box_answer::yes);
    w->DoDelete();
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(value("select moving_id from moving"), "1");
    EXPECT_EQ(w->table->count(), 1);
}

TEST_F(JournalBase, FilesDroppedOnThePreviewAreStoredUnderTheRowsNewLink) {
    add_move(1, "01.06.2026");
    QPointer<TV_TestMoveN> w = open_move();
    drop(w->TextEdit1, {"счёт.txt", "чек.pdf"});
    const std::string link = value("select blob_link from moving where moving_id=1");
    ASSERT_NE(link, "<none>");
    EXPECT_EQ(rows("select blob_file, blob_data from blobs where blob_link=" + link + " order by blob_id"),
              (std::vector<std::vector<std::string>>{{"счёт.txt", "счёт.txt"}, {"чек.pdf", "чек.pdf"}}));
    EXPECT_EQ(w->Current()->gettextbyname("v_blob_link"), link);
    ASSERT_NE(w->Attachments(), nullptr);
    EXPECT_EQ(w->Attachments()->count(), 2);
}

TEST_F(JournalBase, AttachedPicturesReachTheViewerInInsertionOrder) {
    add_move(1, "01.06.2026", 1, "N", 60);
    add_move(2, "02.06.2026", 1, "N", 61);
    struct {
        int id;
        const char* file;
        std::string data;
        const char* inserted;
    } blobs[] = {
        {1, "b.png", bookstest::png_bytes(10, 10), "01.01.2024 10:00"},
        {2, "photo.jpg", image_bytes("JPG"), "01.01.2024 11:00"},
        {3, "anim.gif", gif_bytes, "01.01.2024 12:00"},
        {4, "b.png", bookstest::png_bytes(20, 20), "01.01.2024 13:00"},
        {5, "readme.txt", "text", "01.01.2024 14:00"},
        {6, "../x.png", bookstest::png_bytes(5, 5), "01.01.2024 15:00"},
    };
    for (const auto& b : blobs)
        memo_insert_blob("blobs",
                         {"blob_id", std::to_string(b.id), "blob_link", "60", "blob_type", "0", "blob_file", b.file,
                          "blob_name", b.file, "blob_data", tb::sql_block(), "data_insert", b.inserted},
                         t_block(b.data));
    memo_insert_blob("blobs",
                     {"blob_id", "7", "blob_link", "61", "blob_type", "0", "blob_file", "only.txt", "blob_name",
                      "only.txt", "blob_data", tb::sql_block()},
                     t_block(std::string_view("x")));
    QPointer<TV_TestMoveN> w = open_move();
    w->mg_main->setRow(w->mg_main->recordrow(0));
    vcl::process_messages();
    int pages = -1;
    std::string caption;
    on_modal([&](QWidget* v) {
        auto* viewer = dynamic_cast<TV_frPreview*>(v);
        ASSERT_NE(viewer, nullptr);
        caption = viewer->windowTitle().toStdString();
        pages = viewer->LB_Pags->text().section(QLatin1Char('/'), 1).toInt();
        viewer->close();
    });
    w->BT_ViewClick();
    EXPECT_EQ(caption, "Присоединенные файлы (просмотр)");
    EXPECT_EQ(pages, 5);   // both b.png, the JPEG, the GIF and x.png; not the text
    // Nothing outside the temporary folder, nothing left inside it.
    struct stat st;
    EXPECT_NE(::stat((folder->path() + "x.png").c_str(), &st), 0);
    EXPECT_TRUE(QDir(QString::fromStdString(folder->path() + "temp")).entryList(QDir::Files).isEmpty());

    w->mg_main->setRow(w->mg_main->recordrow(1));
    vcl::process_messages();
    screen->boxes.clear();
    w->BT_ViewClick();
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Файлы картинок во вложенниях не найдены.  "}));
}

}  // namespace

namespace {

using namespace tb;
using JournalPane = journaltest::journal_test;

TEST_F(JournalPane, ThePreviewPaneKeepsTheHeightTheUserGaveIt) {
    QPointer<TV_TestMoveN> w = open_move();
    EXPECT_TRUE(w->PanlX1->Resized());
    EXPECT_EQ(w->PanlX1->height(), vcl::design_scale_for(w->font()).sy(120));   // designed, by the font
    w->PanlX1->resize(w->PanlX1->width(), 200);
    w->close();
    vcl::process_messages();
    QPointer<TV_TestMoveN> again = open_move();
    EXPECT_EQ(again->PanlX1->height(), 200);
}

}  // namespace
