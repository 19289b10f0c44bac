// The picture book window over the accounts table: the preview's layout
// with and without a picture, drops on the preview and on the grid, the
// picture alone in the page viewer, the attached pictures in the viewer,
// and the attachments dialog's changes written back on OK only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include <filesystem>

#include "books/attach_dialog.h"
#include "books/attached_pictures.h"
#include "books/book_data.h"
#include "books/picture_book.h"
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "tests/books/attach_test_files.h"
#include "tests/books/books_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/report/page_sources.h"
#include "ui/report/preview_window.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;

// The accounts as the test window needs them, with their file count.
class t_testskld : public t_bookblob {
public:
    using t_bookblob::t_bookblob;
    static constexpr const char* select =
        "select s.sklad_id, s.sklad_name, s.blob_link, (select count(*) from blobs b where b.blob_link=s.blob_link "
        "and b.blob_type=0) as blob_count from sklads s where s.sklad_id>=100 ";
    bool insert() override { return false; }
    bool update(t_record*) override { return false; }
    bool delete_(t_record*) override { return false; }
    void load() override { memo_open_order(table, select, false, "sklad_id"); }
    void refreshrecord(TMemoRecdX* record) override {
        reread(record, std::string(select) + " and s.sklad_id=" + whole_number(record->gettextbyname("sklad_id")));
    }
    void updatebloblink() override { write_link("sklads", "sklad_id"); }
    void ensurebloblink(TMemoRecdX* record, std::string& link) override {
        link = ensure_link(record, "sklads", "sklad_id");
    }
};

class TV_TestBookB : public TV_CustBookB {
public:
    void InitForm() override {
        TV_CustBookB::InitForm();
        setCaption(QStringLiteral("Счета"));
        data = t_custrept::create<t_testskld>(table.get());
        mg_main->Columns().add("sklad_name", "Счёт", 200);
        mg_main->Columns().add("blob_count", "Файлов", 50);
    }
    void GetPreviewTitle(TMemoRecdX* r, std::string& title) override { title = r->gettextbyname("sklad_name"); }
    void GetPreviewText(TMemoRecdX* r, std::string& text) override {
        text = "<b>" + r->gettextbyname("sklad_name") + "</b>";
    }
};

class PictureBook : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        old_dialog = install_attachments_dialog(&TV_FormAtchN::ShowAttachments);
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, blob_link) values (100, 'Кошелёк', 1, 50)");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, blob_link) values (101, 'Сейф', 1, 51)");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (102, 'Банк', 1)");
    }
    void TearDown() override {
        install_attachments_dialog(old_dialog);
        books_test::TearDown();
    }
    void add_blob(int id, int link, int type, const std::string& file, const std::string& data) {
        memo_insert_blob("blobs",
                         {"blob_id", std::to_string(id), "blob_link", std::to_string(link), "blob_type",
                          std::to_string(type), "blob_file", file, "blob_name", file, "blob_data", "?", "data_insert",
                          "01.01.2024"},
                         t_block(data));
    }
    QPointer<TV_TestBookB> open() {
        QPointer<TV_TestBookB> w = create_form<TV_TestBookB>();
        EXPECT_TRUE(w->ShowForm(0));
        vcl::process_messages();
        return w;
    }
    static void go(TV_TestBookB& w, int row) {
        w.mg_main->setRow(w.mg_main->recordrow(row));
        vcl::process_messages();
        w.RowChanged();
    }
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
    static t_textblock* picture_block(TV_TestBookB& w) {
        for (int i = 0; i < w.TextEdit1->blocks().count(); ++i)
            if (w.TextEdit1->blocks().block(i)->kind == t_textblock::picture) return w.TextEdit1->blocks().block(i);
        return nullptr;
    }

    attachments_dialog old_dialog = nullptr;
    tbtest::temp_dir files{"tbpicdrops"};
};

TEST_F(PictureBook, PreviewPlacesThePictureLeftOfTheText) {
    add_blob(1, 50, 1, "small.png", bookstest::png_bytes(100, 80));
    add_blob(2, 51, 1, "wide.png", bookstest::png_bytes(280, 200));
    QPointer<TV_TestBookB> w = open();
    struct {
        int row;
        int margin;
        QRect rect;   // device pixels; empty: no picture block
    } cases[] = {{0, 170, QRect(30, 15, 100, 80)}, {1, 170, QRect(10, 15, 140, 100)}, {2, 20, QRect()}};
    for (const auto& c : cases) {
        go(*w, c.row);
        EXPECT_EQ(w->TextEdit1->LeftMargin, c.margin) << c.row;
        t_textblock* b = picture_block(*w);
        if (c.rect.isNull()) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr) << c.row;
        EXPECT_EQ(b->id, TV_CustBookB::picture_click_id);
        const QRect shown(w->TextEdit1->todevice(b->rect.left, false), w->TextEdit1->todevice(b->rect.top, true),
                          w->TextEdit1->todevice(b->rect.width(), false), w->TextEdit1->todevice(b->rect.height(), true));
        EXPECT_EQ(shown, c.rect) << c.row;
    }
    // The picture is drawn where its block is.
    go(*w, 0);
    w->TextEdit1->resize(500, 120);
    const QImage shot = w->TextEdit1->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(80, 55)), QColor(Qt::darkCyan));
    EXPECT_NE(QColor(shot.pixel(5, 55)), QColor(Qt::darkCyan));
}

TEST_F(PictureBook, EmptyBookShowsNoContent) {
    db->execute("delete from sklads");
    QPointer<TV_TestBookB> w = open();
    w->RowChanged();
    bool found = false;
    for (int i = 0; i < w->TextEdit1->blocks().count(); ++i)
        if (w->TextEdit1->blocks().block(i)->chars.contains(QStringLiteral("содержания"))) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(w->TextEdit1->LeftMargin, 20);
}

TEST_F(PictureBook, AStoredPictureNameStaysInsideTheTemporaryFolder) {
    add_blob(1, 50, 1, "../../x.png", bookstest::png_bytes(40, 30));
    QPointer<TV_TestBookB> w = open();
    go(*w, 0);
    EXPECT_EQ(w->Picture().size(), QSize(40, 30));
    EXPECT_EQ(w->PictureFile(), "../../x.png");
    EXPECT_FALSE(std::filesystem::exists(folder->path() + "x.png"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder->path()).parent_path().parent_path() / "x.png"));
    // The temporary copy is gone again.
    EXPECT_FALSE(std::filesystem::exists(get_param("temp dir") + "......x.png"));
}

TEST_F(PictureBook, DropsOnThePreviewAttachAndOnTheGridDoNothing) {
    QPointer<TV_TestBookB> w = open();
    go(*w, 2);   // no link yet
    drop(w->mg_main, {"grid.txt"});
    EXPECT_EQ(value("select count(*) from blobs"), "0");
    drop(w->TextEdit1, {"one.txt", "two.txt"});
    const std::string link = value("select blob_link from sklads where sklad_id=102");
    EXPECT_NE(link, "<none>");
    EXPECT_EQ(value("select count(*) from blobs where blob_link=" + link), "2");
    EXPECT_EQ(w->Current()->gettextbyname("blob_count"), "2");
    EXPECT_EQ(w->Current()->gettextbyname("blob_link"), link);
}

TEST_F(PictureBook, PrintPreviewShowsThePictureAlone) {
    add_blob(1, 50, 1, "small.png", bookstest::png_bytes(100, 80));
    QPointer<TV_TestBookB> w = open();
    go(*w, 0);
    std::string caption;
    int pages = 0;
    on_modal([&](QWidget* v) {
        auto* viewer = dynamic_cast<TV_frPreview*>(v);
        ASSERT_NE(viewer, nullptr);
        caption = viewer->windowTitle().toStdString();
        pages = viewer->BT_Exit ? 1 : 0;
        viewer->close();
    });
    w->PrintPreview();
    EXPECT_EQ(caption, "Кошелёк (просмотр)");
    EXPECT_EQ(pages, 1);
}

TEST_F(PictureBook, ViewerShowsOnlyAttachedPictures) {
    add_blob(1, 50, 1, "own.png", bookstest::png_bytes(10, 10));   // the record's own picture
    add_blob(2, 50, 0, "photo.png", bookstest::png_bytes(20, 20));
    add_blob(3, 50, 0, "notes.txt", "text");
    add_blob(4, 51, 0, "only.txt", "text");
    QPointer<TV_TestBookB> w = open();
    go(*w, 0);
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
    EXPECT_EQ(pages, 1);

    go(*w, 1);
    w->BT_ViewClick();
    EXPECT_EQ(box_texts().back(), "Файлы картинок во вложенниях не найдены.  ");
    EXPECT_THROW(ShowAttachedPictures(nullptr, "x"), e_error);
}

TEST_F(PictureBook, AttachmentsDialogChangesAreWrittenOnOkOnly) {
    add_blob(1, 50, 0, "stored.txt", "stored");
    QPointer<TV_TestBookB> w = open();
    const std::string added = bookstest::write_test_file(files.path(), "added.txt", "added");

    // Cancel after removing the stored file: it stays.
    go(*w, 0);
    on_modal([&](QWidget* d) {
        auto* dialog = dynamic_cast<TV_FormAtchN*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->ListView1->setCurrentRow(0);
        dialog->Remove();
        dialog->Button2->click();
    });
    w->ShowFileManager();
    EXPECT_EQ(value("select count(*) from blobs where blob_link=50"), "1");

    // An owner without a link: an empty list; a file added, renamed and
    // confirmed is stored once under the new name, and the owner gets a link.
    go(*w, 2);
    int listed = -1;
    on_modal([&](QWidget* d) {
        auto* dialog = dynamic_cast<TV_FormAtchN*>(d);
        ASSERT_NE(dialog, nullptr);
        listed = dialog->ListView1->count();
        dialog->AddFile(added);
        dialog->RenameTo(dialog->ListView1->item(0), QStringLiteral("Новое имя"));
        dialog->Button1->click();
    });
    w->ShowFileManager();
    EXPECT_EQ(listed, 0);
    const std::string link = value("select blob_link from sklads where sklad_id=102");
    EXPECT_EQ(rows("select blob_file, blob_name, blob_data from blobs where blob_link=" + link),
              (std::vector<std::vector<std::string>>{{"added.txt", "Новое имя", "added"}}));
    EXPECT_EQ(w->Current()->gettextbyname("blob_count"), "1");
}

}  // namespace
