// The book data-class base: the picture and attachment writes of owners of
// files, the ensure-link rule, deletes all or nothing, the re-read.
#include <gtest/gtest.h>

#include <filesystem>

#include "books/book_data.h"
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"
#include "tests/books/books_fixture.h"

namespace {

using namespace tb;

// An owner of files over the accounts table, as small as the tests need.
class t_testowner : public t_bookblob {
public:
    using t_bookblob::t_bookblob;
    static constexpr const char* select =
        "select s.sklad_id, s.sklad_name, s.blob_link, (select count(*) from blobs b where b.blob_link=s.blob_link) "
        "as blob_count from sklads s where 1=1 ";
    bool insert() override { return false; }
    bool update(t_record*) override { return false; }
    bool delete_(t_record* record) override {
        delete_in_transaction(record, [this] {
            memo_delete("blobs", {"blob_link", det("blob_link")});
            memo_delete("sklads", {"sklad_id", det("sklad_id")});
        });
        return true;
    }
    void load() override { memo_open_order(table, select, false, "sklad_id"); }
    void refreshrecord(TMemoRecdX* record) override {
        reread(record, std::string(select) + " and s.sklad_id=" + whole_number(record->gettextbyname("sklad_id")));
    }
    void updatebloblink() override { write_link("sklads", "sklad_id"); }
    void ensurebloblink(TMemoRecdX* record, std::string& link) override {
        link = ensure_link(record, "sklads", "sklad_id");
    }
};

class BookData : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (100, 'Кошелёк', 1)");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (101, 'Сейф', 1)");
        table = memo_create(0);
        owner = t_custrept::create<t_testowner>(table.get());
        owner->params = &params;
        owner->load();
    }
    void TearDown() override {
        owner.reset();
        table.reset();
        books_test::TearDown();
    }
    TMemoRecdX* record(int id) {
        for (int i = 0; i < table->count(); ++i)
            if (table->get_item(i)->getintbyname("sklad_id") == id) return table->get_item(i);
        return nullptr;
    }
    void add_blob(int id, const std::string& link, int type, const std::string& file, const std::string& data) {
        db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name, blob_data, data_insert) "
                    "values (?, ?, ?, ?, ?, ?, 'now')",
                    {std::to_string(id), link, std::to_string(type), file, file, data});
    }
    // The files of the account: type, file, name and bytes.
    std::vector<std::vector<std::string>> files_of(int id) {
        return rows("select b.blob_type, b.blob_file, b.blob_name, b.blob_data from blobs b, sklads s where "
                    "b.blob_link=s.blob_link and s.sklad_id=" + std::to_string(id) + " order by b.blob_type, b.blob_id");
    }
    // A table of the attachments dialog for the link.
    std::unique_ptr<TMemoTableX> dialog_table(const std::string& link) {
        auto t = memo_create(0);
        memo_open(t.get(),
                  "select blob_id, blob_link, blob_file, blob_name, data_insert, blob_data from blobs where "
                  "blob_type=0 and blob_link=" + link + " order by blob_id",
                  false);
        t->acceptchanges();
        return t;
    }
    static TMemoRecdX* add_file(TMemoTableX& t, const std::string& name, const std::string* data) {
        TMemoRecdX* r = t.append();
        r->settextbyname("blob_file", name);
        r->settextbyname("blob_name", name);
        if (data) r->setblockbyname("blob_data", t_block(*data));
        return r;
    }

    TParam params;
    std::unique_ptr<TMemoTableX> table;
    t_custrept::ptr<t_testowner> owner;
};

TEST(WholeNumber, OnlyWholeNumbersPass) {
    for (const char* good : {"0", "12", "-3", "2147483647"}) EXPECT_EQ(whole_number(good), good);
    for (const char* bad : {"", "-", "null", "1 or 1=1", "1;", "12345678901", "1.5"})
        EXPECT_THROW(whole_number(bad), e_error) << bad;
}

TEST_F(BookData, SavePictureFollowsItsDecisionTable) {
    struct {
        const char* title;
        bool link;                // the account has a link before
        bool attachment;          // a type 0 file under it
        bool picture;             // a type 1 file "old.jpg" under it
        const char* file;         // "det_blob_file"
        const char* change;       // "image_change"; null: absent
        std::vector<std::vector<std::string>> after;   // files of the account afterwards
    } cases[] = {
        {"a first picture makes the link", false, false, false, "new.jpg", nullptr,
         {{"1", "new.jpg", "Фотография", "NEW"}}},
        {"a picture joins the files under the link", true, true, false, "new.jpg", nullptr,
         {{"0", "doc.txt", "doc.txt", "DOC"}, {"1", "new.jpg", "Фотография", "NEW"}}},
        {"a named file replaces the picture", true, false, true, "new.jpg", nullptr,
         {{"1", "new.jpg", "Фотография", "NEW"}}},
        {"an unchanged picture stays", true, false, true, "new.jpg", "0", {{"1", "old.jpg", "Фотография", "OLD"}}},
        {"no file removes only the picture", true, true, true, "null", nullptr, {{"0", "doc.txt", "doc.txt", "DOC"}}},
        {"no file and no picture: nothing", false, false, false, "null", nullptr, {}},
    };
    int id = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ++id;
        const std::string link = c.link ? std::to_string(5000 + id) : "null";
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, blob_link) values (?, 'x', 1, ?)",
                    {std::to_string(id), c.link ? std::optional<std::string>(link) : std::nullopt});
        if (c.attachment) add_blob(id * 10, link, 0, "doc.txt", "DOC");
        if (c.picture) {
            add_blob(id * 10 + 1, link, 1, "old.jpg", "OLD");
            db->execute("update blobs set blob_name='Фотография' where blob_id=?", {std::to_string(id * 10 + 1)});
        }
        params.setvalue("image_change", "1");
        params.setvalue("det_sklad_id", std::to_string(id));
        params.setvalue("det_blob_link", link);
        params.setvalue("det_blob_file", c.file);
        if (c.change) params.setvalue("image_change", c.change);
        t_memstream picture(std::string("NEW"));
        owner->savepicture(&picture);
        EXPECT_EQ(files_of(id), c.after);
        if (!c.link && std::string(c.file) != "null") {
            // The new link is the row's and the parameter's.
            EXPECT_NE(params.getvalue("det_blob_link"), "null");
            EXPECT_EQ(value("select blob_link from sklads where sklad_id=" + std::to_string(id)),
                      params.getvalue("det_blob_link"));
        }
    }
}

TEST_F(BookData, TwoWindowsAttachingFirstFilesEndWithOneLink) {
    // Two windows hold the same account without a link.
    auto other_table = memo_create(0);
    auto other = t_custrept::create<t_testowner>(other_table.get());
    other->params = &params;
    other->load();
    std::string first, second;
    owner->ensurebloblink(record(100), first);
    TMemoRecdX* stale = nullptr;
    for (int i = 0; i < other_table->count(); ++i)
        if (other_table->get_item(i)->getintbyname("sklad_id") == 100) stale = other_table->get_item(i);
    ASSERT_NE(stale, nullptr);
    EXPECT_EQ(stale->gettextbyname("blob_link"), "null");
    other->ensurebloblink(stale, second);
    EXPECT_NE(first, "null");
    EXPECT_EQ(second, first);
    EXPECT_EQ(value("select blob_link from sklads where sklad_id=100"), first);
    EXPECT_EQ(record(100)->gettextbyname("blob_link"), first);

    // A link written by another program between the read and the write is
    // the one kept: the guarded write leaves it.
    db->execute("update sklads set blob_link=777 where sklad_id=101");
    params.setvalue("det_sklad_id", "101");
    params.setvalue("det_blob_link", "888");
    owner->updatebloblink();
    EXPECT_EQ(params.getvalue("det_blob_link"), "777");
    EXPECT_EQ(value("select blob_link from sklads where sklad_id=101"), "777");
}

TEST_F(BookData, SaveAttachmentsWritesWhatTheDialogChanged) {
    db->execute("update sklads set blob_link=4000 where sklad_id=100");
    add_blob(9001, "4000", 0, "keep.txt", "K");
    add_blob(9002, "4000", 0, "rename.txt", "R");
    add_blob(9003, "4000", 0, "gone.txt", "G");
    add_blob(9004, "4000", 1, "face.jpg", "P");
    owner->load();
    auto files = dialog_table("4000");
    ASSERT_EQ(files->count(), 3);
    files->get_item(1)->settextbyname("blob_name", "Новое имя");
    files->get_item(2)->visible = false;
    const std::string bytes = "NEWBYTES";
    add_file(*files, "added.txt", &bytes);
    add_file(*files, "dropped.txt", &bytes)->visible = false;   // added and removed again
    add_file(*files, "empty.txt", nullptr);                     // no data: skipped
    owner->saveattachments(record(100), *files);
    EXPECT_EQ(rows("select blob_link, blob_type, blob_file, blob_name, blob_data from blobs "
                   "order by blob_type, blob_file"),
              (std::vector<std::vector<std::string>>{{"4000", "0", "added.txt", "added.txt", "NEWBYTES"},
                                                     {"4000", "0", "keep.txt", "keep.txt", "K"},
                                                     {"4000", "0", "rename.txt", "Новое имя", "R"},
                                                     {"4000", "1", "face.jpg", "face.jpg", "P"}}));
    EXPECT_EQ(record(100)->gettextbyname("blob_count"), "4");   // the record was read again
}

TEST_F(BookData, NewAttachmentsOfAnOwnerWithoutLinkShareOneNewLink) {
    auto files = dialog_table("-1");
    const std::string a = "A", b = "B";
    add_file(*files, "a.txt", &a);
    add_file(*files, "b.txt", &b);
    owner->saveattachments(record(100), *files);
    const std::string link = value("select blob_link from sklads where sklad_id=100");
    ASSERT_NE(link, "<null>");
    EXPECT_EQ(value("select count(*) from blobs where blob_link=" + link), "2");
    EXPECT_EQ(value("select count(distinct blob_link) from blobs"), "1");
    EXPECT_EQ(record(100)->gettextbyname("blob_link"), link);
    EXPECT_EQ(record(100)->gettextbyname("blob_count"), "2");
}

TEST_F(BookData, AFailingAttachmentWriteUndoesTheWholeDialog) {
    db->execute("create exception e_test_refused 'refused'");
    db->execute("create trigger t_test_blobs for blobs before insert as begin "
                "if (new.blob_name = 'bad') then exception e_test_refused; end");
    db->execute("update sklads set blob_link=4100 where sklad_id=101");
    add_blob(1, "4100", 0, "old.txt", "O");
    owner->load();
    auto files = dialog_table("4100");
    files->get_item(0)->settextbyname("blob_name", "renamed");
    const std::string bytes = "X";
    add_file(*files, "good.txt", &bytes);
    add_file(*files, "bad", &bytes);
    EXPECT_THROW(owner->saveattachments(record(101), *files), e_error);
    EXPECT_EQ(rows("select blob_name from blobs"), (std::vector<std::vector<std::string>>{{"old.txt"}}));

    // An owner without a link keeps none.
    auto more = dialog_table("-1");
    add_file(*more, "good.txt", &bytes);
    add_file(*more, "bad", &bytes);
    EXPECT_THROW(owner->saveattachments(record(100), *more), e_error);
    EXPECT_EQ(value("select blob_link from sklads where sklad_id=100"), "<null>");
    EXPECT_EQ(record(100)->gettextbyname("blob_link"), "null");
    EXPECT_EQ(value("select count(*) from blobs"), "1");
}

TEST_F(BookData, AttachmentNamesAndPicturesTheDatabaseCannotStoreWriteNothing) {
    db->execute("update sklads set blob_link=4200 where sklad_id=101");
    add_blob(1, "4200", 0, "old.txt", "O");
    owner->load();
    auto files = dialog_table("4200");
    files->get_item(0)->settextbyname("blob_name", "переименован");
    const std::string bytes = "X";
    add_file(*files, "good.txt", &bytes);
    add_file(*files, "😀.png", &bytes);
    EXPECT_THROW(owner->saveattachments(record(101), *files), e_error);
    EXPECT_EQ(rows("select blob_name from blobs"), (std::vector<std::vector<std::string>>{{"old.txt"}}));
    // A picture of such a name is refused before it is written.
    owner->params->setvalue("det_blob_link", "4200");
    owner->params->setvalue("det_blob_file", "лицо 😀.png");
    t_memstream picture;
    EXPECT_THROW(owner->savepicture(&picture), e_error);
    EXPECT_EQ(value("select count(*) from blobs"), "1");
}

TEST_F(BookData, ADeleteIsAllOrNothingAndAlwaysTellsTheRecordIsInUse) {
    db->execute("update sklads set blob_link=4200 where sklad_id=100");
    add_blob(1, "4200", 0, "doc.txt", "D");
    db->execute("create exception e_test_keep 'kept'");
    db->execute("create trigger t_test_sklads for sklads before delete as begin "
                "if (old.sklad_id = 100) then exception e_test_keep; end");
    owner->load();
    params.setvalue("det_sklad_id", "100");
    params.setvalue("det_blob_link", "4200");
    try {
        owner->delete_(record(100));
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), record_in_use_text);
    }
    EXPECT_EQ(value("select count(*) from blobs where blob_link=4200"), "1");   // the first statement undone
    EXPECT_NE(record(100), nullptr);
    // The server's own report is kept in the error log.
    bool logged = false;
    for (const auto& f : std::filesystem::directory_iterator(folder->path() + "errors"))
        logged = logged || tbtest::read_file(f.path().string()).find("E_TEST_KEEP") != std::string::npos;
    EXPECT_TRUE(logged);

    params.setvalue("det_sklad_id", "101");
    params.setvalue("det_blob_link", "null");
    owner->delete_(record(101));
    EXPECT_EQ(record(101), nullptr);
    EXPECT_EQ(value("select count(*) from sklads where sklad_id=101"), "0");
}

TEST_F(BookData, AVanishedRowKeepsTheRecordAndWarns) {
    TMemoRecdX* r = record(101);
    r->settextbyname("sklad_name", "Изменено");
    db->execute("delete from sklads where sklad_id=101");
    owner->refreshrecord(r);
    EXPECT_EQ(r->gettextbyname("sklad_name"), "Изменено");
    EXPECT_FALSE(r->modified);
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, cannot_refresh_text);
}

}  // namespace
