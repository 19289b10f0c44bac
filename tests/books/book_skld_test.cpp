// The accounts book opened from the main window: listing and decoration,
// the preview, and the account page with its owner lock, private-flag rule
// and picture written through the stream.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>

#include <filesystem>
#include <memory>

#include "app/main/main_window.h"
#include "books/book_skld.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "tests/books/books_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_manager.h"

namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

class AccountBook : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        set_param("server place title", "Tallybrook");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (10, 'Яковлев', 'N', 10)");
        db->execute("insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, blob_link) "
                    "values (100, 'Кошелёк', 'на <каждый> день', 'дома', 1, 'N', 700)");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (101, 'Чужой тайный', 10, 'P')");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (102, 'Общий', 10, 'N')");
        db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 700, 0, 'чек.txt')");
        db->execute("insert into moving (moving_id, moving_type, sklad_out) values (1, 1, 102)");
        main = std::unique_ptr<TV_FormMainN>(create_form<TV_FormMainN>());
        main->ClickItem("MM_BookSkldN");
        vcl::process_messages();
        w = find_form<TV_BookSkldN>();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        app_settings().SelectSelfSklads = "1";
        delete w.data();
        main.reset();
        books_test::TearDown();
    }
    void go_to(int id) {
        w->mg_main->locate({"sklad_id"}, {std::to_string(id)});
        vcl::process_messages();
    }
    // The cell of the field of the current record as the grid's handler leaves it.
    t_cellinfo drawn(const char* field) {
        t_cellinfo& ci = w->mg_main->cellinfo;
        ci = t_cellinfo{};
        ci.record = w->Current();
        ci.field = w->table->fieldbyname(field);
        ci.display = w->Current()->gettextbyname(field);
        w->mg_mainDrawCell(*w->mg_main);
        return ci;
    }
    static TV_FormUpdtN* page(QWidget* window) { return dynamic_cast<TV_FormUpdtN*>(window); }

    std::unique_ptr<TV_FormMainN> main;
    QPointer<TV_BookSkldN> w;
};

TEST_F(AccountBook, OwnAccountsAreGreenAndFilesMarked) {
    std::vector<std::string> names;
    for (int i = 0; i < w->table->count(); ++i) names.push_back(w->table->get_item(i)->gettextbyname("sklad_name"));
    EXPECT_EQ(names, (std::vector<std::string>{"Кошелёк", "Общий"}));
    go_to(100);
    EXPECT_EQ(drawn("sklad_name").color, mark_green);
    EXPECT_NE(drawn("blob_count").picture, nullptr);
    EXPECT_EQ(drawn("blob_count").display, "");
    app_settings().SelectSelfSklads = "0";
    EXPECT_NE(drawn("sklad_name").color, mark_green);
    go_to(102);
    app_settings().SelectSelfSklads = "1";
    EXPECT_NE(drawn("sklad_name").color, mark_green);
    EXPECT_EQ(drawn("blob_count").picture, nullptr);

    app_settings().FontCaptionSize = 12;
    app_settings().FontCaptionName = "Arial";
    go_to(100);
    std::string text;
    w->GetPreviewText(w->Current(), text);
    EXPECT_EQ(text, "<s=12><n=Arial><c=#4>Кошелёк</n></c></s>\r<id=0>\rдома\rна <lt>каждый> день");
}

TEST_F(AccountBook, ThePageLocksAUsedOwnerAndKeepsOthersAccountsPublic) {
    // An account a document uses keeps its owner; it is someone else's, so
    // it cannot be made private.
    go_to(102);
    bool owner_enabled = true;
    on_modal([&](QWidget* p) {
        owner_enabled = p->findChild<TCombM*>(QStringLiteral("CB_Owner"))->isEnabled();
        p->findChild<TChkbX*>(QStringLiteral("CB_Private"))->setvalue("P");
        page(p)->Button1->click();
        vcl::process_messages();
        page(p)->Button2->click();
    });
    w->DoEdit();
    EXPECT_FALSE(owner_enabled);
    ASSERT_FALSE(screen->boxes.empty());
    EXPECT_EQ(screen->boxes.back().text,
              "Уберите отметку\rВы не можете определить чужой счет как частный.\rТолько сам владелец счета может сделать это.");
    EXPECT_EQ(value("select sklad_flag from sklads where sklad_id=102"), "N");
}

TEST_F(AccountBook, APictureIsStoredAndRemovedThroughTheStream) {
    QImage image(40, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const std::string file = folder->file("tall.png");
    image.save(QString::fromStdString(file));
    QRect placed;
    on_modal([&](QWidget* p) {
        p->findChild<QLineEdit*>(QStringLiteral("ED_SkladName"))->setText(QStringLiteral("Сейф"));
        on_modal([&](QWidget* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            fd->selectFile(QString::fromStdString(file));
            static_cast<QDialog*>(fd)->accept();
        });
        p->findChild<TButtonX*>(QStringLiteral("ButtonX7"))->click();
        placed = p->findChild<QWidget*>(QStringLiteral("Image1"))->geometry();
        page(p)->Button1->click();
    });
    w->DoAppend();
    // A portrait picture taller than the frame keeps its proportions.
    EXPECT_EQ(placed.height(), 170);
    EXPECT_EQ(placed.width(), 34);
    const auto stored = rows("select s.sklad_id, b.blob_file, b.blob_type, s.cont_id from sklads s join blobs b "
                             "on b.blob_link=s.blob_link where s.sklad_name='Сейф'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][1], "tall.png");
    EXPECT_EQ(stored[0][3], "1");

    // Confirming the page untouched keeps the picture; removing it deletes it.
    go_to(std::stoi(stored[0][0]));
    on_modal([](QWidget* p) { page(p)->Button1->click(); });
    w->DoEdit();
    EXPECT_EQ(value("select count(*) from blobs where blob_type=1"), "1");
    on_modal([](QWidget* p) {
        QMenu* menu = p->findChild<QWidget*>(QStringLiteral("Image1"))->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        menu->actions().at(1)->trigger();
        page(p)->Button1->click();
    });
    w->DoEdit();
    EXPECT_EQ(value("select count(*) from blobs where blob_type=1"), "0");
}

TEST_F(AccountBook, AStoredPictureThatCannotBeReadStaysOnAPlainOk) {
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_data) values "
                "(2, 700, 1, '../bad.png', 'no picture')");
    go_to(100);
    std::string file, change;
    bool placeholder = false;
    on_modal([&](QWidget* p) {
        placeholder = p->findChild<TButtonX*>(QStringLiteral("ButtonX7"))->isVisibleTo(p);
        page(p)->Button1->click();
        file = page(p)->GetParams()->getvalue("det_blob_file");
        change = page(p)->GetParams()->getvalue("image_change");
    });
    w->DoEdit();
    EXPECT_TRUE(placeholder);
    EXPECT_EQ(file, "../bad.png");
    EXPECT_EQ(change, "0");
    EXPECT_EQ(value("select blob_data from blobs where blob_id=2"), "no picture");
    // Nothing was written outside the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(folder->path() + "bad.png"));
}

}  // namespace
