// The list window with file drops and the reference-book window: drops
// synthesised with real files, the edit protocol, the grid menu and the
// attachments menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "books/book_data.h"
#include "books/book_window.h"
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "shell/rights.h"
#include "tests/books/books_fixture.h"
#include "ui/controls/pmenu_m.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;

// The countries as a test book sees them; "where" narrows the load.
class t_testcntr : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    std::string where = "1=1";
    // Every row carries the link 5.
    static constexpr const char* select = "select c.*, 5 as blob_link from country c where ";
    std::string by_key() const { return select + ("country_id=" + whole_number(det("country_id"))); }
    bool insert() override {
        new_key("country_id", "gen_cntr");
        memo_insert("country", det_pairs({"country_id", "country_name", "country_pcode", "country_active"}));
        reread_scratch(nullptr, by_key());
        return true;
    }
    bool update(t_record* record) override {
        memo_update("country", det_pairs({"country_name"}), det_pairs({"country_id"}));
        reread_scratch(static_cast<TMemoRecdX*>(record), by_key());
        return true;
    }
    bool delete_(t_record* record) override {
        delete_in_transaction(record, [this] { memo_delete("country", det_pairs({"country_id"})); });
        return true;
    }
    void load() override { memo_open_order(table, select + where, false, "country_id"); }
};

// A book over the countries whose append and edit take the values the test
// put into the list (the record dialog is the pages' business).
class TV_TestBookN : public TV_CustBookN {
public:
    std::string where = "1=1";
    std::string link = "0";
    int dropped = 0;
    bool write_files = true;
    void InitForm() override {
        TV_CustBookN::InitForm();
        setCaption(QStringLiteral("Тест"));
        auto d = t_custrept::create<t_testcntr>(table.get());
        d->where = where;
        data = std::move(d);
        mg_main->Columns().add("country_name", "Страна", 200);
        AddDropTarget(mg_main);
    }
    void CheckRights() override { RequireRight(4, "Нельзя.  "); }
    void GetNewCaption(std::string& caption) override { caption = "Новая страна\t"; }
    void GetRecordName(std::string& name) override { name = Current()->gettextbyname("country_name"); }
    void GetBlobLink(std::string& value) override { value = link; }
    void FilesDropped(QWidget*) override {
        ++dropped;
        if (write_files) WriteDroppedFiles();
    }
};

class BookWindow : public bookstest::books_test {
protected:
    QPointer<TV_TestBookN> open(const std::string& where = "1=1") {
        QPointer<TV_TestBookN> w = create_form<TV_TestBookN>();
        w->where = where;
        EXPECT_TRUE(w->ShowForm(0));
        vcl::process_messages();
        return w;
    }
    // Files of the names (each holding its own name) dropped on the control.
    void drop(QWidget* control, const std::vector<std::string>& names) {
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
    std::vector<std::vector<std::string>> stored() {
        return rows("select blob_link, blob_type, blob_file, blob_name, blob_data from blobs order by blob_id");
    }
    tbtest::temp_dir files{"tbdrops"};
};

TEST_F(BookWindow, DroppedFilesBecomeAttachmentsOfTheRow) {
    QPointer<TV_TestBookN> w = open();
    drop(w->mg_main, {"письмо.txt", "it's.doc"});

    EXPECT_EQ(w->dropped, 1);
    EXPECT_EQ(w->DroppedCount(), 0);   // cleared after the write
    EXPECT_EQ(stored(), (std::vector<std::vector<std::string>>{{"0", "0", "письмо.txt", "письмо.txt", "письмо.txt"},
                                                               {"0", "0", "it\"s.doc", "it\"s.doc", "it's.doc"}}));
    EXPECT_EQ(screen->count(tbtest::recording_display::call::show), 0);   // two files: no progress
}

TEST_F(BookWindow, NamesAreCutToSixtyFourCharactersKeepingTheExtension) {
    struct {
        std::string name, stored;
    } cases[] = {
        {std::string(66, 'a') + ".txt", std::string(58, 'a') + "...txt"},
        {std::string(30, 'a') + "." + std::string(63, 'e'), ".." + ("." + std::string(63, 'e'))},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(70, 'b'), std::string(62, 'b') + ".."},
    };
    for (const auto& c : cases) EXPECT_EQ(dropped_file_name(c.name), c.stored) << c.name;
    // Characters, not bytes: 70 Cyrillic letters with ".txt".
    std::string cyr;
    for (int i = 0; i < 66; ++i) cyr += "ж";
    std::string expect;
    for (int i = 0; i < 58; ++i) expect += "ж";
    EXPECT_EQ(dropped_file_name(cyr + ".txt"), expect + "...txt");
    EXPECT_EQ(dropped_file_name("a'b'.txt"), "a\"b\".txt");
}

TEST_F(BookWindow, SeventyFilesStoreSixtyFourWithOneWarningAndProgress) {
    QPointer<TV_TestBookN> w = open();
    w->link = "77";
    std::vector<std::string> names;
    for (int i = 0; i < 70; ++i) names.push_back("f" + std::to_string(100 + i) + ".bin");
    drop(w->mg_main, names);
    EXPECT_EQ(value("select count(*) from blobs where blob_link=77"), "64");
    EXPECT_EQ(value("select max(blob_file) from blobs"), "f163.bin");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Слишком много файлов.\r\rНе все файлы будут записаны.  \r"}));
    EXPECT_EQ(screen->progress_title, " Запись файлов...");
    EXPECT_EQ(screen->count(tbtest::recording_display::call::show), 1);
    EXPECT_EQ(screen->bar_maximum, 64);
    EXPECT_FALSE(screen->progress_visible);

    // The next drop starts afresh: three files show the progress window.
    screen->clear();
    drop(w->mg_main, {"x1", "x2", "x3"});
    EXPECT_EQ(screen->count(tbtest::recording_display::call::show), 1);
    EXPECT_TRUE(screen->boxes.empty());
    EXPECT_EQ(value("select count(*) from blobs"), "67");
}

TEST_F(BookWindow, AFailingInsertStoresNoFileOfTheDrop) {
    db->execute("create exception e_test_file 'no'");
    db->execute("create trigger t_test_file for blobs before insert as begin "
                "if (new.blob_file = 'c3') then exception e_test_file; end");
    QPointer<TV_TestBookN> w = open();
    drop(w->mg_main, {"c1", "c2", "c3", "c4", "c5"});
    EXPECT_EQ(value("select count(*) from blobs"), "0");
    ASSERT_EQ(screen->boxes.size(), 1u);   // the database error reached the user
    EXPECT_NE(screen->boxes[0].text.find("E_TEST_FILE"), std::string::npos);
    EXPECT_FALSE(screen->progress_visible);
    EXPECT_EQ(w->DroppedCount(), 0);
}

TEST_F(BookWindow, ANameTheDatabaseCannotStoreStopsTheWholeDropByName) {
    QPointer<TV_TestBookN> w = open();
    drop(w->mg_main, {"чек.txt", "чек ☕.txt", "b.txt"});
    EXPECT_EQ(value("select count(*) from blobs"), "0");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "Имя файла «чек ☕.txt» нельзя сохранить в базе данных: символ «☕» (U+2615).  "}));
    EXPECT_EQ(w->DroppedCount(), 0);
}

TEST_F(BookWindow, NothingIsCollectedOnAnEmptyGridOrForAGoneTarget) {
    QPointer<TV_TestBookN> w = open("1=0");
    drop(w->mg_main, {"a.txt"});
    EXPECT_EQ(w->dropped, 0);
    EXPECT_EQ(value("select count(*) from blobs"), "0");

    QPointer<TV_TestBookN> full = open();
    full->write_files = false;
    // The drop ends, but its control is gone before the message is handled.
    auto* pane = new QWidget(full);
    full->AddDropTarget(pane);
    auto* target = new t_drop(pane, [&](t_drop& s, int state) { full->DropEvent(s, state); });   // the pane's
    target->register_target();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(bookstest::write_test_file(files.path(), "z", "z")))});
    target->drop(&mime);
    EXPECT_EQ(full->DroppedCount(), 1);
    delete pane;
    vcl::process_messages();
    EXPECT_EQ(full->dropped, 0);
    EXPECT_EQ(full->DroppedCount(), 0);
    t_droppedfile entry;
    EXPECT_THROW(full->GetDroppedFile(0, entry), e_error);
}

TEST_F(BookWindow, AppendEditAndDeleteFollowTheProtocol) {
    QPointer<TV_TestBookN> w = open();
    const int rows_before = w->mg_main->rowcount();
    TParam* p = w->GetParams();
    p->setvalue("det_country_id", "null");
    p->setvalue("det_country_name", "Атлантида");
    p->setvalue("det_country_pcode", "0");
    p->setvalue("det_country_active", "Y");
    w->DoAppend();
    ASSERT_EQ(w->mg_main->rowcount(), rows_before + 1);
    EXPECT_EQ(w->mg_main->currentindex(), rows_before);   // the last row is current
    EXPECT_EQ(w->Current()->gettextbyname("country_name"), "Атлантида");
    const std::string id = w->Current()->gettextbyname("country_id");
    EXPECT_EQ(value("select country_name from country where country_id=" + id), "Атлантида");

    w->SetDetailParams();
    p->setvalue("det_country_name", "Лемурия");
    w->DoEdit();
    EXPECT_EQ(w->Current()->gettextbyname("country_name"), "Лемурия");
    EXPECT_EQ(value("select country_name from country where country_id=" + id), "Лемурия");

    // No keeps the row, Yes removes it; the question names it.
    for (box_answer answer : {box_answer::no, box_answer::yes}) {
        screen->clear();
        screen->answers.push_back(answer);
        vcl::guarded([&] { w->DoDelete(); });
        ASSERT_EQ(screen->boxes.size(), 1u);
        EXPECT_EQ(screen->boxes[0].text, "Удалить запись?\r\rЛемурия  \r");
    }
    EXPECT_EQ(value("select count(*) from country where country_id=" + id), "0");
    EXPECT_EQ(w->mg_main->rowcount(), rows_before);
}

TEST_F(BookWindow, ARowInUseStaysAndEmptyGridsRefuseEditAndDelete) {
    db->execute("create exception e_test_used 'used'");
    db->execute("create trigger t_test_used for country before delete as begin exception e_test_used; end");
    QPointer<TV_TestBookN> w = open();
    const int before = w->mg_main->rowcount();
    screen->answers.push_back(box_answer::yes);
    std::string error;
    try {
        w->DoDelete();
    } catch (const e_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, record_in_use_text);
    EXPECT_EQ(w->mg_main->rowcount(), before);

    QPointer<TV_TestBookN> empty = open("1=0");
    for (auto [command, text] : {std::pair{&TV_CustBookN::DoEdit, "Нет записи для изменения.  "},
                                 std::pair{&TV_CustBookN::DoDelete, "Нет записи для удаления.  "}}) {
        try {
            ((*empty).*command)();
            ADD_FAILURE() << text;
        } catch (const e_error& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
}

TEST_F(BookWindow, WithoutTheRightNothingOpensAndNothingIsWritten) {
    grant_only({3});
    QPointer<TV_TestBookN> w = open();
    const std::string count = value("select count(*) from country");
    for (auto command : {&TV_CustBookN::DoAppend, &TV_CustBookN::DoEdit, &TV_CustBookN::DoDelete}) {
        screen->clear();
        vcl::guarded([&] { ((*w).*command)(); });
        ASSERT_EQ(screen->boxes.size(), 1u);
        EXPECT_EQ(screen->boxes[0].caption, " Права");
        EXPECT_EQ(screen->boxes[0].text, "Нельзя.  ");
    }
    EXPECT_EQ(value("select count(*) from country"), count);
}

TEST_F(BookWindow, TheGridMenuOffersTheCommandsOnTop) {
    struct {
        const char* where;
        bool enabled;
    } cases[] = {{"1=1", true}, {"1=0", false}};
    for (const auto& c : cases) {
        QPointer<TV_TestBookN> w = open(c.where);
        QMenu menu;
        menu.addAction(QStringLiteral("Своё"));
        w->mg_mainPopupMenu(*w->mg_main, &menu);
        w->mg_mainPopupMenu(*w->mg_main, &menu);   // a second popup does not pile items up
        const QList<QAction*> items = menu.actions();
        ASSERT_EQ(items.size(), 5);
        EXPECT_EQ(items[0]->text().toStdString(), "Редактировать\tEnter");
        EXPECT_EQ(items[1]->text().toStdString(), "Новая страна\tIns");
        EXPECT_EQ(items[2]->text().toStdString(), "Удалить\tDel");
        EXPECT_TRUE(items[3]->isSeparator());
        EXPECT_EQ(items[0]->isEnabled(), c.enabled);
        EXPECT_TRUE(items[1]->isEnabled());
        EXPECT_EQ(items[2]->isEnabled(), c.enabled);
    }
}

TEST_F(BookWindow, AttachmentsAreListedAndOpenedFromThePrivateTemporaryFolder) {
    QPointer<TV_TestBookN> w = open("country_id=1");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name, blob_data, data_insert) "
                "values (1, 5, 1, 'photo.jpg', 'Фотография', 'JPEG', '01.01.2024')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name, blob_data, data_insert) "
                "values (2, 5, 0, '../evil/a.txt', '', 'TEXT', '02.01.2024')");
    w->LoadAttachments();
    ASSERT_NE(w->Attachments(), nullptr);
    w->PM_Atch->Popup(0, 0);
    QList<QAction*> items = w->PM_Atch->actions();
    w->PM_Atch->hide();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text().toStdString(), "Менеджер файлов");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text().toStdString(), "Фотография");
    EXPECT_EQ(items[3]->text().toStdString(), "../evil/a.txt");   // no name: the file's

    const std::string temp = folder->path() + "temp/";
    bookstest::write_test_file(temp, "...evil.a.txt", "old");   // an older copy is replaced
    w->OpenAttachment(1);
    ASSERT_EQ(screen->opened.size(), 1u);
    EXPECT_EQ(screen->opened[0], temp + "...evil.a.txt");
    EXPECT_EQ(tbtest::read_file(screen->opened[0]), "TEXT");
    struct stat st {};
    ASSERT_EQ(::stat(screen->opened[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    screen->open_result = false;
    w->OpenAttachment(0);
    EXPECT_EQ(tbtest::read_file(temp + "photo.jpg"), "JPEG");
    EXPECT_EQ(screen->boxes.size(), 1u);   // the system's error text

    // Names that are no plain file name are written under a fixed one.
    screen->open_result = true;
    const struct {
        const char* stored;
        const char* written;
    } names[] = {{"a\nb.txt", "file"}, {"tab\there", "file"}, {"..", "file"}, {"", "file"}, {"x/y.txt", "x.y.txt"}};
    for (const auto& n : names) {
        db->execute("delete from blobs where blob_id=2");
        tb::memo_insert_blob("blobs",
                             {"blob_id", "2", "blob_link", "5", "blob_type", "0", "blob_file", n.stored, "blob_name",
                              "", "blob_data", tb::sql_block(), "data_insert", "02.01.2024"},
                             tb::t_block(std::string("NAMED")));
        w->LoadAttachments();
        screen->opened.clear();
        w->OpenAttachment(1);
        ASSERT_EQ(screen->opened.size(), 1u) << n.stored;
        EXPECT_EQ(screen->opened[0], temp + n.written) << n.stored;
        EXPECT_EQ(tbtest::read_file(screen->opened[0]), "NAMED") << n.stored;
    }
}

}  // namespace

namespace {

// The attachments dialog as the tests install it: it records the link it
// was asked for and adds one file to the table.
struct dialog_calls {
    static inline std::vector<std::string> links;
    static inline bool answer = true;
    static bool show(TParam* params) {
        links.push_back(params->getvalue("det_blob_link"));
        TMemoTableX* files = params->getobject<TMemoTableX>("table_doc");
        files->addfield("blob_name", ftChar, 20);
        files->appendvalues({"новый"});
        return answer;
    }
};

class TV_SavingBookN : public TV_TestBookN {
public:
    std::vector<int> saved;   // file counts of the tables handed over
    void SaveAttachments(TMemoTableX& files) override { saved.push_back(files.count()); }
};

TEST_F(BookWindow, TheFileManagerOpensTheInstalledDialogForTheRow) {
    const attachments_dialog before = install_attachments_dialog(&dialog_calls::show);
    dialog_calls::links.clear();
    QPointer<TV_SavingBookN> w = create_form<TV_SavingBookN>();
    w->where = "country_id=1";
    ASSERT_TRUE(w->ShowForm(0));
    // A row without files: the menu opens the dialog at once.
    w->LoadAttachments();
    ASSERT_NE(w->Attachments(), nullptr);
    EXPECT_EQ(w->Attachments()->count(), 0);
    w->PM_AtchPopup();
    EXPECT_EQ(dialog_calls::links, (std::vector<std::string>{"5"}));
    EXPECT_EQ(w->saved, (std::vector<int>{1}));
    EXPECT_TRUE(w->PM_Atch->actions().isEmpty());
    // Cancel writes nothing back; the table is gone from the list either way.
    dialog_calls::answer = false;
    w->ShowFileManager();
    EXPECT_EQ(w->saved.size(), 1u);
    EXPECT_EQ(w->GetParams()->getvalue("table_doc"), "null");
    dialog_calls::answer = true;
    install_attachments_dialog(before);

    QPointer<TV_TestBookN> empty = open("1=0");
    std::string error;
    try {
        empty->ShowFileManager();
    } catch (const e_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "Запись не выбрана.  ");
}

}  // namespace

namespace {

TEST_F(BookWindow, EnterInsertAndDeleteKeysRunTheCommands) {
    QPointer<TV_TestBookN> empty = open("1=0");
    QPointer<TV_TestBookN> full = open("country_id=1");
    struct {
        TV_TestBookN* window;
        int key;
        Qt::KeyboardModifiers mods;
        const char* box;
    } cases[] = {
        {empty, Qt::Key_Return, Qt::NoModifier, "Нет записи для изменения.  "},
        {empty, Qt::Key_Delete, Qt::ShiftModifier, "Нет записи для удаления.  "},
        {full, Qt::Key_Delete, Qt::NoModifier, "Удалить запись?\r\rРоссия  \r"},
    };
    for (const auto& c : cases) {
        screen->clear();
        c.window->mg_main->setFocus();
        QKeyEvent down(QEvent::KeyPress, c.key, c.mods);
        // As the application's handler does, the raised text is shown.
        vcl::guarded([&] { QApplication::sendEvent(c.window->mg_main, &down); });
        vcl::process_messages();
        EXPECT_EQ(box_texts(), (std::vector<std::string>{c.box})) << c.box;
    }
    EXPECT_EQ(value("select count(*) from country where country_id=1"), "1");   // answered No

    // Insert adds the row the list describes.
    TParam* p = full->GetParams();
    for (auto [k, v] : {std::pair{"det_country_id", "null"}, {"det_country_name", "Гиперборея"},
                        {"det_country_pcode", "0"}, {"det_country_active", "Y"}})
        p->setvalue(k, v);
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(full->mg_main, &insert);
    vcl::process_messages();
    EXPECT_EQ(value("select count(*) from country where country_name='Гиперборея'"), "1");
}

}  // namespace
