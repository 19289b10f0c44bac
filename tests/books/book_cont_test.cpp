// The contacts book opened from the main window: the card adding and
// changing a contact with its slots, pages and photo; the preview and grid
// decoration; logins and passwords; rights schemes; the imports.
#include <cmath>
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>

#include "app/main/main_window.h"
#include "books/book_cont.h"
#include "books/book_data.h"
#include "books/book_skld.h"
#include "books/contact_card.h"
#include "books/csv_wizard.h"
#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "pages/form_updt.h"
#include "pages/photo_frame.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/login_calls.h"
#include "shell/rights.h"
#include "tests/books/books_fixture.h"
#include "tests/support/mail_books.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"
#include "ui/vcl/message_event.h"
#include "ui/windows/form_manager.h"

namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

// The items as "field caption width", the width as designed (the grid
// shows it scaled by its font).
std::vector<std::string> columns_of(t_grid& grid) {
    std::vector<std::string> out;
    const double scale = vcl::design_scale_for(grid.font()).x;
    for (int i = 0; i < grid.Columns().count(); ++i) {
        const t_columnitem* c = grid.Columns()[i];
        out.push_back(c->FieldName() + " " + c->Caption() + " " + std::to_string(std::lround(c->Width() / scale)));
    }
    return out;
}

void type_into(QWidget* root, const char* name, const std::string& text) {
    auto* e = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(e, nullptr) << name;
    e->setText(QString::fromStdString(text));
    e->setModified(true);
}

class ContactBook : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        set_param("server place title", "Tallybrook");
        set_param("event_dateformat", event_dateformat());
        db->execute("insert into contacts (cont_id, cont_name, cont_org, cont_job, cont_comment, cont_flag, "
                    "cont_writer, cont_bday) values (10, 'Иванов <Иван>', 'Завод', 'Мастер', 'Друг', 'N', 1, "
                    "'05.06.1970')");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (11, 'Чужой', 'P', 12)");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (12, 'Петров', 'N', 12)");
        db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 1, '111-11-11')");
        db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 2, 'скрытый')");
        db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 19, 'iv@example.org')");
        db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 25, 'ул. Мира, 1' || ascii_char(13) || "
                    "ascii_char(10) || 'Москва')");
        main = std::unique_ptr<TV_FormMainN>(create_form<TV_FormMainN>());
        main->ClickItem("MM_BookContN");
        vcl::process_messages();
        w = find_form<TV_BookContN>();
        ASSERT_NE(w, nullptr);
        go_to(10);
    }
    void TearDown() override {
        delete w.data();
        main.reset();
        books_test::TearDown();
    }
    void go_to(int id) {
        w->mg_main->locate({"cont_id"}, {std::to_string(id)});
        vcl::process_messages();
    }
    static TV_FormUserN* card(QWidget* window) { return dynamic_cast<TV_FormUserN*>(window); }
    static TV_FormUpdtN* page(QWidget* window) { return dynamic_cast<TV_FormUpdtN*>(window); }
    std::string png(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const std::string path = folder->file("photo.png");
        image.save(QString::fromStdString(path));
        return path;
    }
    rows_t addresses(const std::string& id) {
        return rows("select adtp_id, addr_name from addrbook where cont_id=" + id + " order by adtp_id");
    }

    std::unique_ptr<TV_FormMainN> main;
    QPointer<TV_BookContN> w;
};

TEST_F(ContactBook, MenuAndTrayOpenTheBooksWithTheirColumns) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Контакты");
    EXPECT_EQ(columns_of(*w->mg_main),
              (std::vector<std::string>{"cont_name Контакт 187", "blob_count Вл. 20", "addr_19 Почта 173",
                                        "cont_org Организация 158", "cont_job Должность 106",
                                        "cont_bday День рождения 96", "cont_active Активн. 53"}));
    // Another user's private contact is not listed.
    EXPECT_EQ(w->table->find({"cont_id"}, {"11"}), -1);
    delete w.data();
    vcl::send_message(main.get(), msg_tray_command, 2);
    vcl::process_messages();
    w = find_form<TV_BookContN>();
    ASSERT_NE(w, nullptr);

    main->ClickItem("MM_BookSkldN");
    vcl::process_messages();
    QPointer<TV_BookSkldN> accounts = find_form<TV_BookSkldN>();
    ASSERT_NE(accounts, nullptr);
    EXPECT_EQ(accounts->windowTitle().toStdString(), "Счета");
    EXPECT_EQ(columns_of(*accounts->mg_main),
              (std::vector<std::string>{"sklad_name Название 219", "blob_count Вл. 20", "sklad_comment Примечание 236",
                                        "sklad_addr Адрес 184", "cont_name Владелец 194", "sklad_active Активн. 53"}));
    delete accounts.data();
}

TEST_F(ContactBook, ANewContactFromTheCardIsStoredWithAddressesPhotoAndLayouts) {
    const std::string photo = png(300, 100);
    std::string caption;
    on_modal([&](QWidget* window) {
        TV_FormUserN* c = card(window);
        ASSERT_NE(c, nullptr);
        caption = c->windowTitle().toStdString();
        type_into(c, "EditX1", "+7 (495) 000");   // mobile telephone, type 11
        type_into(c, "EditX4", "new@example.org");   // e-mail, type 19
        type_into(c, "EditX10", "4500 123456");      // passport, type 27
        t_group& phones = c->Group('p');
        on_modal([](QWidget* p) {
            type_into(p, "ED_CityCode", "812");
            type_into(p, "ED_Number", "2223344");
            page(p)->Button1->click();
        });
        phones.EditSlot(phones.items()[1]);   // home telephone, type 5
        t_group& postal = c->Group('a');
        on_modal([](QWidget* p) {
            type_into(p, "ED_Street", "Невский, 1");
            type_into(p, "ED_City", "Санкт-Петербург");
            page(p)->Button1->click();
        });
        postal.EditSlot(postal.items()[0]);
        on_modal([](QWidget* p) {
            type_into(p, "ED_Surname", "Сидоров");
            type_into(p, "ED_FirstName", "Пётр");
            type_into(p, "ED_Patronymic", "Ильич");
            page(p)->Button1->click();
        });
        c->ButtonX13Click();
        on_modal([photo](QWidget* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            fd->selectFile(QString::fromStdString(photo));
            static_cast<QDialog*>(fd)->accept();
        });
        c->ButtonX7Click();
        // A landscape photo wider than the frame takes its width, centred.
        const QRect r = c->Photo().image()->geometry();
        EXPECT_EQ(r.width(), 130);
        EXPECT_EQ(r.height(), 43);
        EXPECT_FALSE(c->Photo().button()->isVisible());
        c->Button1->click();
    });
    w->DoAppend();
    EXPECT_EQ(caption, " Контакт");
    const auto made = rows("select cont_id, cont_name, cont_writer, cont_flag, cont_active from contacts "
                           "where cont_name='Пётр Сидоров Ильич'");
    ASSERT_EQ(made.size(), 1u);
    const std::string id = made[0][0];
    EXPECT_EQ(made[0], (std::vector<std::string>{id, "Пётр Сидоров Ильич", "1", "N", "Y"}));
    EXPECT_EQ(addresses(id), (rows_t{{"5", "(812) 2223344"},
                                     {"11", "+7 (495) 000"},
                                     {"19", "new@example.org"},
                                     {"25", "Невский, 1\r\nСанкт-Петербург"},
                                     {"27", "4500 123456"}}));
    EXPECT_EQ(rows("select b.blob_file, b.blob_type from blobs b join contacts c on c.blob_link=b.blob_link "
                   "where c.cont_id=" + id),
              (rows_t{{"photo.png", "1"}}));
    EXPECT_EQ(profile_read("user_p_" + id), "11,5,1,3");
    EXPECT_EQ(profile_read("user_m_" + id), "19,20");
    EXPECT_EQ(profile_read("user_a_" + id), "25");
    EXPECT_EQ(profile_read("user_d_" + id), "27,28,29,30,31,32,33,34");
    ASSERT_NE(w->Current(), nullptr);
    EXPECT_EQ(w->Current()->gettextbyname("cont_id"), id);
}

TEST_F(ContactBook, EditingWritesOnlyChangedSlotsAndCancelWritesNothing) {
    const std::string stored = "select adtp_id, addr_name from addrbook where cont_id=10 order by adtp_id";
    const rows_t before = rows(stored);
    // Cancel, after typing.
    on_modal([](QWidget* window) {
        type_into(window, "EditX1", "999");
        card(window)->Button2->click();
    });
    w->DoEdit();
    EXPECT_EQ(rows(stored), before);
    EXPECT_EQ(profile_read("user_p_10"), "");

    // An apostrophe keeps the card open with the note; then a proper edit.
    bool stayed_open = false;
    on_modal([&](QWidget* window) {
        TV_FormUserN* c = card(window);
        type_into(c, "EditX1", "12'34");
        c->Button1->click();
        vcl::process_messages();
        stayed_open = c->is_modal();
        type_into(c, "EditX1", "+7 916");   // type 11: new
        type_into(c, "EditX3", "");         // type 1: cleared
        c->Button1->click();
    });
    w->DoEdit();
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Недопустимый символ в строке."}));
    EXPECT_EQ(rows(stored), (rows_t{{"2", "скрытый"}, {"11", "+7 916"}, {"19", "iv@example.org"},
                                   {"25", "ул. Мира, 1\r\nМосква"}}));
    EXPECT_EQ(value("select cont_name from contacts where cont_id=10"), "Иванов <Иван>");
}

// The card's save fails on a character the database cannot hold (refused
// before anything is written) and then in the engine: both times the card
// stays open with everything typed, and the corrected card is stored.
TEST_F(ContactBook, AFailedSaveKeepsTheCardOpenWithWhatWasTyped) {
    db->execute("create exception e_test_refused 'refused by the test'");
    db->execute("create trigger t_test_refused for contacts before update as begin "
                "if (new.cont_nick = 'Ваня') then exception e_test_refused; end");
    const std::string stored = "select adtp_id, addr_name from addrbook where cont_id=10 order by adtp_id";
    const rows_t before = rows(stored);
    struct {
        bool open_after_char = false, open_after_engine = false;
        std::string phone_kept, nick_kept;
    } seen;
    std::size_t boxes = 0;
    on_modal([&](QWidget* window) {
        TV_FormUserN* c = card(window);
        ASSERT_NE(c, nullptr);
        type_into(c, "EditX1", "+7 916");
        type_into(c, "EditX30", "Ваня 😀");
        boxes = screen->boxes.size();
        c->Button1->click();
        seen.open_after_char = c->ModalResult() == vcl::mrNone;
        type_into(c, "EditX30", "Ваня");
        c->Button1->click();
        seen.open_after_engine = c->ModalResult() == vcl::mrNone;
        seen.phone_kept = c->findChild<QLineEdit*>("EditX1")->text().toStdString();
        seen.nick_kept = c->findChild<QLineEdit*>("EditX30")->text().toStdString();
        type_into(c, "EditX30", "Иван");
        c->Button1->click();
    });
    w->DoEdit();
    EXPECT_TRUE(seen.open_after_char);
    EXPECT_TRUE(seen.open_after_engine);
    EXPECT_EQ(seen.phone_kept, "+7 916");
    EXPECT_EQ(seen.nick_kept, "Ваня");
    const std::vector<std::string> all = box_texts();
    const std::vector<std::string> shown(all.begin() + static_cast<long>(boxes), all.end());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Символ «😀» (U+1F600) нельзя сохранить в базе данных.\rУдалите его или замените другим.");
    EXPECT_NE(shown[1].find("refused by the test"), std::string::npos) << shown[1];
    EXPECT_EQ(value("select cont_nick from contacts where cont_id=10"), "Иван");
    rows_t after = before;
    bool phone = false;
    for (auto& r : after)
        if (r[0] == "11") r[1] = "+7 916", phone = true;
    if (!phone) after.push_back({"11", "+7 916"});
    std::sort(after.begin(), after.end(), [](const auto& a, const auto& b) { return std::stoi(a[0]) < std::stoi(b[0]); });
    EXPECT_EQ(rows(stored), after);
}

TEST_F(ContactBook, LayoutsAndTypeMenusOfTheCard) {
    db->execute("delete from addrtypes where adtp_id>=32");   // six document types for eight slots
    profile_write("user_m_10", "20,-");
    profile_write("user_p_10", "1,,1");   // runs of commas are one separator
    on_modal([](QWidget* window) {
        TV_FormUserN* c = card(window);
        auto caption = [](const t_groupitem& slot) {
            if (auto* b = qobject_cast<QPushButton*>(slot.caption)) return b->text().toStdString();
            return static_cast<QLabel*>(slot.caption)->text().toStdString();
        };
        std::vector<t_groupitem>& mail = c->Group('m').items();
        EXPECT_EQ(caption(mail[0]), "Электронная почта 2");
        EXPECT_EQ(caption(mail[1]), "");   // the layout covers it: no type filled in
        std::vector<t_groupitem>& phones = c->Group('p').items();
        EXPECT_EQ(phones[0].type, "1");
        EXPECT_EQ(phones[1].type, "1");
        EXPECT_EQ(caption(phones[0]), "  Рабочий телефон");
        EXPECT_EQ(phones[1].text(), "111-11-11");
        EXPECT_EQ(phones[2].type, "11");   // the rest from the group's types, from the start
        std::vector<t_groupitem>& documents = c->Group('d').items();
        EXPECT_EQ(documents[4].type, "31");
        EXPECT_EQ(documents[5].type, "");
        EXPECT_EQ(caption(documents[5]), "");
        // Typing into one of two slots of a type shows in both.
        QLineEdit* first = qobject_cast<QLineEdit*>(phones[0].edit);
        first->setText("222");
        first->setModified(true);
        c->Group('p').EditExit(phones[0]);
        EXPECT_EQ(phones[1].text(), "222");
        // The menu of the group's types checks the types with an address.
        auto checked = [&](char letter) {
            std::vector<std::string> out;
            for (QAction* a : c->Group(letter).BuildTypeMenu()->actions())
                out.push_back((a->isChecked() ? "+" : "-") + a->text().toStdString());
            return out;
        };
        EXPECT_EQ(checked('m'), (std::vector<std::string>{"+Электронная почта", "-Электронная почта 2",
                                                          "-Электронная почта 3", "-Веб-страница",
                                                          "-Личная веб-страница"}));
        // Emptying the address unchecks its type; choosing a type from the menu gives it to the slot.
        QLineEdit* mail1 = qobject_cast<QLineEdit*>(mail[0].edit);
        c->Group('m').ShowTypes(mail[0]);
        c->Group('m').TypeChosen("19");
        EXPECT_EQ(mail[0].text(), "iv@example.org");
        mail1->setText("");
        mail1->setModified(true);
        c->Group('m').EditExit(mail[0]);
        EXPECT_EQ(checked('m')[0], "-Электронная почта");
        EXPECT_THROW(c->Group('x'), e_error);
        // The writer alone may make a contact private; no birthday reads 01.01.1900.
        EXPECT_TRUE(c->ChkbX9->isEnabled());
        EXPECT_EQ(c->findChild<QLineEdit*>(QStringLiteral("EditX30"))->text().toStdString(), "");   // no nick stored
        c->DtpkX2UserClick();
        EXPECT_EQ(c->DtpkX2->getvalue(), "01.01.1900");
        c->Button2->click();
    });
    w->DoEdit();
    go_to(12);
    on_modal([](QWidget* window) {
        EXPECT_FALSE(card(window)->ChkbX9->isEnabled());
        card(window)->Button2->click();
    });
    w->DoEdit();
}

TEST_F(ContactBook, PreviewShowsTheShownTypesEscapedAndTheWriterOnRequest) {
    app_settings().ShowWriter = "1";
    app_settings().FontCaptionSize = 12;
    app_settings().FontCaptionName = "Arial";
    std::string text;
    w->GetPreviewText(w->Current(), text);
    app_settings().ShowWriter = "0";
    EXPECT_EQ(text,
              "<s=12><n=Arial><c=#4>Иванов <lt>Иван></n></c></s>\r<b>Мастер</b>\rЗавод\r<id=1>\r"
              "Рабочий телефон<x=160><u><c=clnavy>111-11-11</c></u>\r"
              "Электронная почта<x=160><u><c=clnavy>iv@example.org</c></u>\r"
              "Домашний адрес<x=160><u><c=clnavy>ул. Мира, 1, Москва</c></u>\r"
              "<id=0>\rДруг\r\r\r\r<s=6>Создано: Администратор");
}

TEST_F(ContactBook, DoubleClicksOnThePreviewOpenLettersPagesOrTheCard) {
    db->execute("update addrtypes set adtp_show='Y' where adtp_id=22");
    db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 22, 'http://example.org/x')");
    go_to(12);
    go_to(10);
    w->resize(1000, 700);
    vcl::process_messages();
    TTextEdit* view = w->TextEdit1;
    auto click = [&](const QString& text) {
        for (int i = 0; i < view->blocks().count(); ++i) {
            const t_textblock* b = view->blocks().block(i);
            if (b->kind != t_textblock::text || b->chars != text) continue;
            const QPoint at(view->todevice((b->rect.left + b->rect.right) / 2, false) + view->scrolloffset().x(),
                            view->todevice((b->rect.top + b->rect.bottom) / 2, true) - view->scrolloffset().y());
            QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &e);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(click(QStringLiteral("iv@example.org")));
    ASSERT_TRUE(click(QStringLiteral("http://example.org/x")));
    EXPECT_EQ(screen->opened, (std::vector<std::string>{"mailto:iv@example.org", "http://example.org/x"}));
    bool card_opened = false;
    on_modal([&](QWidget* window) {
        card_opened = card(window) != nullptr;
        card(window)->Button2->click();
    });
    ASSERT_TRUE(click(QStringLiteral("Друг")));   // the comment opens the card
    EXPECT_TRUE(card_opened);
}

TEST_F(ContactBook, DeleteRefusesOneselfAndAnAccountOwnerAndTakesAContactWithItsRows) {
    db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (100, 'Кошелёк', 12)");
    for (int id : {1, 12, 10}) {
        go_to(id);
        screen->answers.push_back(box_answer::yes);
        vcl::guarded([this] { w->DoDelete(); });
    }
    const std::vector<std::string> texts = box_texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Вы не можете удалить себя из списка контактов."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), record_in_use_text), texts.end());
    EXPECT_EQ(value("select count(*) from contacts where cont_id in (1, 12)"), "2");
    EXPECT_EQ(value("select count(*) from contacts where cont_id=10"), "0");
    EXPECT_EQ(value("select count(*) from addrbook where cont_id=10"), "0");
    EXPECT_EQ(w->table->find({"cont_id"}, {"10"}), -1);
}

TEST_F(ContactBook, LinksOpenOnlyTheAddressAndCellsShowTheAge) {
    struct {
        const char* text;
        std::string mail, web;
    } cases[] = {
        {"iv@example.org", "mailto:iv@example.org", ""},
        {"iv@example.org?subject=x&body=y", "mailto:iv@example.org", ""},
        {"см. http://example.org/a b", "mailto:см. http://example.org/a b", "http://example.org/a"},
        {"https://secure.example.org", "mailto:https://secure.example.org", "https://secure.example.org"},
        {"нет адреса", "mailto:нет адреса", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail_link(c.text), c.mail) << c.text;
        EXPECT_EQ(web_link(c.text), c.web) << c.text;
    }
    w->SendMail();
    EXPECT_EQ(screen->opened, (std::vector<std::string>{"mailto:iv@example.org"}));
    go_to(12);
    try {
        w->SendMail();
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Для контакта не определен основной адрес электронной почты.  ");
    }

    // Birthday cells: no birthday shows nothing; a birthday shows the age.
    go_to(10);
    t_cellinfo& ci = w->mg_main->cellinfo;
    const int field = w->table->fieldindex("cont_bday");
    ci = t_cellinfo{};
    ci.record = w->Current();
    ci.field = w->table->fields(field);
    ci.display = w->Current()->gettext(field);
    w->mg_mainDrawCell(*w->mg_main);
    bool near = false;
    std::string age;
    GetContactAge("null", near, age, w->Current()->getdttm(field));
    EXPECT_EQ(ci.display, "05.06.1970  (" + age + ")");
    ci.display = "01.01.1900";
    w->mg_mainDrawCell(*w->mg_main);
    EXPECT_EQ(ci.display, "");
}

TEST_F(ContactBook, PasswordsNeedTheirRightsAndAreStoredAsHashes) {
    grant_only({2});
    EXPECT_THROW(w->ChangePassword(), e_abort);
    go_to(1);
    EXPECT_THROW(w->ChangePassword(), e_abort);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Вы не можете менять пароли других контактов.  ",
                                                    "Вы не можете изменить свой пароль.  "}));
    db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (900, 101, '2')");
    LoadRights();
    go_to(10);
    screen->boxes.clear();
    on_modal([](QWidget* p) {
        type_into(p, "ED_Login", "ADMIN");   // the administrator's login in other case
        type_into(p, "ED_Pass", "ab");
        type_into(p, "ED_Conf", "ab");
        page(p)->Button1->click();
        vcl::process_messages();
        type_into(p, "ED_Login", "ivan");
        page(p)->Button1->click();
        vcl::process_messages();
        type_into(p, "ED_Pass", "abc");
        type_into(p, "ED_Conf", "abd");
        page(p)->Button1->click();
        vcl::process_messages();
        type_into(p, "ED_Conf", "abc");
        page(p)->Button1->click();
        EXPECT_TRUE(page(p)->GetParams()->gethidden("det_cont_pass"));
    });
    w->ChangePassword();
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "<c=clmaroon><b>Это имя уже назначено для другого контакта</c></b>\rУкажите другое имя",
                               "Пароль должен содержать не менее 3 символов", "Неверное подтверждение пароля",
                               "Пароль изменен.  "}));
    EXPECT_EQ(value("select cont_code from contacts where cont_id=10"), "ivan");
    EXPECT_EQ(ContactEnter("ivan", "abc"), "10");
    EXPECT_EQ(ContactEnter("ivan", "abd"), "null");

    // An empty login is stored and sets no password.
    go_to(12);
    on_modal([](QWidget* p) { page(p)->Button1->click(); });
    w->ChangePassword();
    EXPECT_EQ(rows("select c.cont_code, p.cont_hash from contacts c left join passwords p on p.cont_id=c.cont_id "
                   "where c.cont_id=12"),
              (rows_t{{"", "<null>"}}));
}

TEST_F(ContactBook, SchemesAreMarkedByTheirDateAndWrittenTogether) {
    db->execute("insert into schemes (sch_id, sch_name) values (2, 'Бухгалтер')");
    db->execute("insert into schemes (sch_id, sch_name) values (3, 'Гость')");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (1, 10, '01.01.3000')");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (2, 10, '01.01.2001')");
    bool stayed = false;
    auto assign = [&](const std::vector<std::pair<std::string, bool>>& marks, std::vector<std::string>* shown) {
        on_modal([marks, shown, &stayed](QWidget* p) {
            TMemoTableX* t = p->findChild<TMemoGridX*>(QStringLiteral("mg_main"))->table();
            if (shown)
                for (int i = 0; i < t->count(); ++i)
                    shown->push_back((t->get_item(i)->checked ? "+" : "-") + t->get_item(i)->gettextbyname("sch_name"));
            for (const auto& [id, mark] : marks) t->get_item(t->find({"sch_id"}, {id}))->checked = mark;
            page(p)->Button1->click();
            // A refused write leaves the page open: it is cancelled then.
            stayed = page(p)->ModalResult() == vcl::mrNone;
            if (stayed) page(p)->Button2->click();
        });
        vcl::guarded([this] { w->BT_ShemClick(); });
    };
    std::vector<std::string> shown;
    assign({{"1", false}, {"3", true}}, &shown);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"+Администратор", "-Бухгалтер", "-Гость"}));
    const std::string grants = "select sch_id, righ_until from rights where cont_id=10 order by sch_id";
    EXPECT_EQ(rows(grants), (rows_t{{"1", "01-JAN-2000"}, {"2", "01-JAN-2000"}, {"3", "01-JAN-3000"}}));
    const std::string history = "select count(*) from history where history_comment='Назначение схем для \"Иванов <Иван>\"'";
    EXPECT_EQ(value(history), "1");

    // A failure midway changes nothing.
    db->execute("create exception e_test_keep 'kept'");
    db->execute("create trigger t_test_rights for rights before update as begin "
                "if (new.sch_id = 3) then exception e_test_keep; end");
    EXPECT_FALSE(stayed);
    assign({{"1", true}, {"3", false}}, nullptr);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(rows(grants), (rows_t{{"1", "01-JAN-2000"}, {"2", "01-JAN-2000"}, {"3", "01-JAN-3000"}}));
    EXPECT_EQ(value(history), "1");
}

TEST_F(ContactBook, ImportFromACsvFileOrTheMailClient) {
    // windows-1251: "Полное имя;E-MAIL;День рождения;" and three lines.
    const std::string header = "\xcf\xee\xeb\xed\xee\xe5 \xe8\xec\xff;E-MAIL;\xc4\xe5\xed\xfc \xf0\xee\xe6\xe4\xe5\xed\xe8\xff;\r\n";
    const std::string file = bookstest::write_test_file(
        folder->path(), "people.csv",
        header + "O'Hara;oh@example.org;01.02.1980\r\nSkip;x@example.org;\r\nShort\r\n");
    db->execute("update addrtypes set adtp_csv='e-mail' where adtp_id=19");
    std::vector<std::string> proposed;
    on_modal([&](QWidget* p) {
        auto* grid = p->findChild<TMemoGridX*>(QStringLiteral("mg_main"));
        grid->golast();
        on_modal([&](QWidget* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            fd->selectFile(QString::fromStdString(file));
            on_modal([&](QWidget* wz) {
                auto* wizard = dynamic_cast<TV_FormPcsvN*>(wz);
                ASSERT_NE(wizard, nullptr);
                TMemoTableX* map = wizard->MemoGridX1->table();
                for (int i = 0; i < map->count(); ++i)
                    if (map->get_item(i)->checked) proposed.push_back(map->get_item(i)->gettextbyname("adtp_id"));
                wizard->Button2->click();
                wizard->MemoGridX2->table()->get_item(1)->checked = false;
                wizard->Button3->click();
            });
            static_cast<QDialog*>(fd)->accept();
        });
        page(p)->Button1->click();
    });
    w->BT_ImAbClick();
    EXPECT_EQ(proposed, (std::vector<std::string>{"-1", "-6", "19"}));
    const std::string imported = value("select count(*) from contacts");
    EXPECT_EQ(rows("select c.cont_name, c.cont_comment, extract(year from c.cont_bday), a.addr_name from contacts c "
                   "left join addrbook a on a.cont_id=c.cont_id where c.cont_comment starting with 'получен' order by c.cont_id"),
              (rows_t{{"O'Hara", "получен из CSV-файла", "1980", "oh@example.org"},
                      {"Short", "получен из CSV-файла", "1900", "<null>"}}));
    EXPECT_NE(w->table->find({"cont_name"}, {"O'Hara"}), -1);

    // No file chosen: nothing imported, no wizard.
    on_modal([&](QWidget* p) {
        p->findChild<TMemoGridX*>(QStringLiteral("mg_main"))->golast();
        on_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        page(p)->Button1->click();
    });
    w->BT_ImAbClick();
    EXPECT_EQ(value("select count(*) from contacts"), imported);

    // Without an address book of the mail client: the box, and nothing written.
    tbtest::mail_home home;
    const std::string count = value("select count(*) from contacts");
    on_modal([](QWidget* p) { page(p)->Button1->click(); });
    vcl::guarded([this] { w->BT_ImAbClick(); });
    EXPECT_EQ(box_texts().back(), "Невозможно запустить MS Outlook.  ");
    EXPECT_EQ(value("select count(*) from contacts"), count);

    // With Thunderbird's book: the review page, one contact unchecked there.
    tbtest::make_thunderbird_book(
        home.thunderbird_profile() + "abook.sqlite",
        {tbtest::thunderbird_card("c1",
                                  "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Мэри О'Брайен\r\nEMAIL;PREF=1:mary@example.org\r\n"
                                  "TEL;TYPE=cell;VALUE=TEXT:+7 916 1\r\nEND:VCARD\r\n",
                                  "Мэри О'Брайен"),
         tbtest::thunderbird_card("c2", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Не нужен\r\nEND:VCARD\r\n", "Не нужен")});
    on_modal([&](QWidget* p) {
        on_modal([](QWidget* review) {
            auto* grid = review->findChild<TMemoGridX*>(QStringLiteral("mg_main"));
            grid->table()->get_item(1)->checked = false;
            page(review)->Button1->click();
        });
        page(p)->Button1->click();
    });
    w->BT_ImAbClick();
    EXPECT_EQ(rows("select c.cont_name, c.cont_comment, a.adtp_id, a.addr_name from contacts c join addrbook a "
                   "on a.cont_id=c.cont_id where c.cont_comment='получен из адресной книги MS Outlook' order by a.adtp_id"),
              (rows_t{{"Мэри О'Брайен", "получен из адресной книги MS Outlook", "11", "+7 916 1"},
                      {"Мэри О'Брайен", "получен из адресной книги MS Outlook", "19", "mary@example.org"}}));
    EXPECT_EQ(value("select count(*) from contacts where cont_name='Не нужен'"), "0");
    EXPECT_NE(w->table->find({"cont_name"}, {"Мэри О'Брайен"}), -1);
}

}  // namespace
