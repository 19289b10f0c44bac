// The program's own writes of passwords, schemes, their actions, grants,
// contact deletes and the clean-up through the program's account (role
// TALLYBROOK) on a loopback server: they work for a user who holds the
// rights, and the server refuses them for a user whose rights it does not
// find, whatever rights the program loaded at login.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QLineEdit>

#include <atomic>
#include <filesystem>
#include <memory>

#include "app/main/main_window.h"
#include "books/book_cont.h"
#include "books/book_shem.h"
#include "core/base/formats.h"
#include "core/db/ib_base.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/clear_database.h"
#include "shell/except_handler.h"
#include "shell/login_calls.h"
#include "shell/password_hash.h"
#include "shell/rights.h"
#include "tests/books/books_fixture.h"
#include "tests/support/engine_server.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_manager.h"

namespace {

using namespace tb;

const char* const kAccountPassword = "Clerk-pw1";

class ServedBooks : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        // The household, made by the server's administrator: the member
        // (10) with a scheme of his own (50) that allows the clean-up, the
        // schemes, their actions, the grants and the passwords of others,
        // and a contact (12) with a grant and a password.
        db->execute("insert into contacts (cont_id, cont_name, cont_writer, cont_code) values (10, 'Член семьи', 1, 'member')");
        db->execute("insert into contacts (cont_id, cont_name, cont_writer, cont_code) values (12, 'Гость', 1, 'guest')");
        for (const auto& [id, password] : {std::pair{10, "member-pw"}, std::pair{12, "guest-pw"}}) {
            const std::string salt = new_password_salt();
            db->set_password_hash(id, salt, password_hash(password, salt));
        }
        db->execute("insert into schemes (sch_id, sch_name) values (50, 'Член')");
        for (int action : {2, 99, 100, 101, 103, 104, 105})
            db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (50, ?, '2')", {std::to_string(action)});
        db->execute("insert into rights (sch_id, cont_id, righ_until) values (50, 10, '01.01.3000')");
        db->execute("insert into rights (sch_id, cont_id, righ_until) values (50, 12, '01.01.3000')");
        memo_disconnect();
        db->detach();
        static std::atomic<int> counter{0};
        served = server.root() + "data/served_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".fdb";
        std::filesystem::copy_file(db->path(), served);
        sysdba(std::string("create or alter user clerk password '") + kAccountPassword + "';\ngrant tallybrook to clerk;");
        memo_setuser("clerk");
        memo_connect(server.connection(served), kAccountPassword);
        log_in("admin", "admin");
        set_param("server place title", "Tallybrook");
        set_param("event_dateformat", event_dateformat());
        main = std::unique_ptr<TV_FormMainN>(create_form<TV_FormMainN>());
    }
    void TearDown() override {
        delete contacts.data();
        delete schemes.data();
        main.reset();
        UninstallExceptLog();
        books_test::TearDown();
        memo_setuser("SYSDBA");
        std::error_code ec;
        std::filesystem::remove(served, ec);
    }
    // The login as the login dialog makes it.
    void log_in(const std::string& login, const std::string& password) {
        const std::string id = ContactEnter(login, password);
        ASSERT_NE(id, "null") << login;
        set_param("people id", id);
        set_param("people_name", login);
        LoadRights();
    }
    // The server's administrator, beside the program.
    void sysdba(const std::string& script) {
        const std::string out = server.isql("SYSDBA", server.password(), served, script + "\ncommit;");
        ASSERT_EQ(out.find("Statement failed"), std::string::npos) << out;
    }
    // A value as the program's account reads it.
    static std::string read(const std::string& select) { return memo_value(select); }
    bool errors_shown(const std::string& text) const {
        for (const std::string& t : box_texts())
            if (t.find(text) != std::string::npos) return true;
        return false;
    }
    // A book from the main menu, on the record of the key.
    template <class Book>
    QPointer<Book> open_book(const char* item, const char* key, int id) {
        main->ClickItem(item);
        vcl::process_messages();
        QPointer<Book> book = find_form<Book>();
        if (!book) return book;
        book->mg_main->locate({key}, {std::to_string(id)});
        vcl::process_messages();
        return book;
    }
    void open_contacts(int id) {
        contacts = open_book<TV_BookContN>("MM_BookContN", "cont_id", id);
        ASSERT_NE(contacts, nullptr);
    }
    void open_schemes(int id) {
        schemes = open_book<TV_BookShemN>("N2", "sch_id", id);
        ASSERT_NE(schemes, nullptr);
    }
    // The record dialog's grid of marks: these rows marked, then OK.
    void mark_on_page(const char* key, const std::vector<std::pair<std::string, bool>>& marks) {
        on_modal([key, marks](QWidget* window) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(window);
            ASSERT_NE(d, nullptr);
            TMemoTableX* t = d->findChild<TMemoGridX*>(QStringLiteral("mg_main"))->table();
            for (const auto& [id, mark] : marks) t->get_item(t->find({key}, {id}))->checked = mark;
            d->Button1->click();
        });
    }
    // The password page: login and the new password twice, then OK. A
    // refused change keeps the page open with what was typed: then it is
    // cancelled, and page_kept says so.
    void password_page(const std::string& login, const std::string& password) {
        page_kept = false;
        on_modal([this, login, password](QWidget* window) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(window);
            ASSERT_NE(d, nullptr);
            for (const auto& [name, text] : {std::pair{"ED_Login", login}, std::pair{"ED_Pass", password},
                                             std::pair{"ED_Conf", password}}) {
                auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(name));
                ASSERT_NE(e, nullptr) << name;
                e->setText(QString::fromStdString(text));
                e->setModified(true);
            }
            d->Button1->click();
            if (d->ModalResult() != vcl::mrNone) return;
            page_kept = d->findChild<QLineEdit*>(QStringLiteral("ED_Login"))->text().toStdString() == login;
            d->Button2->click();
        });
    }

    tbtest::engine_server& server = tbtest::engine_server::get();
    std::string served;
    std::unique_ptr<TV_FormMainN> main;
    QPointer<TV_BookContN> contacts;
    QPointer<TV_BookShemN> schemes;
    bool page_kept = false;
};

TEST_F(ServedBooks, TheAdministratorsSchemesActionsAndGrants) {
    // A new scheme, its actions, and the scheme given to the member.
    open_schemes(1);
    on_modal([](QWidget* window) { dynamic_cast<TV_FormUpdtN*>(window)->Button1->click(); });
    schemes->DoAppend();
    const std::string id = read("select max(sch_id) from schemes where sch_name='Новая схема'");
    ASSERT_NE(id, "null");
    schemes->mg_main->locate({"sch_id"}, {id});
    mark_on_page("ctrl_id", {{"1000", true}, {"1001", true}});
    schemes->BT_SchmClick();
    EXPECT_EQ(read("select count(*) from detailschema where sch_id=" + id + " and dsh_flag='2'"), "2");
    open_contacts(10);
    mark_on_page("sch_id", {{id, true}});
    vcl::guarded([this] { contacts->BT_ShemClick(); });
    EXPECT_EQ(read("select count(*) from rights where cont_id=10 and sch_id=" + id), "1");
    // The scheme deleted with its actions and grants.
    schemes->mg_main->locate({"sch_id"}, {id});
    screen->answers.push_back(box_answer::yes);
    vcl::guarded([this] { schemes->DoDelete(); });
    EXPECT_EQ(read("select count(*) from schemes where sch_id=" + id), "0");
    EXPECT_EQ(read("select count(*) from rights where sch_id=" + id), "0");
    EXPECT_EQ(read("select count(*) from detailschema where sch_id=" + id), "0");
    EXPECT_FALSE(errors_shown("Вы не можете"));
}

TEST_F(ServedBooks, APasswordIsChangedByItsOwnerOrWithTheRightTheServerFinds) {
    // The administrator gives the member a new password.
    open_contacts(10);
    password_page("member", "новый-1");
    contacts->ChangePassword();
    EXPECT_EQ(ContactEnter("member", "новый-1"), "10");
    // The member logs in; his right to change others' passwords is taken
    // away by the administrator while the program runs on what it loaded.
    log_in("member", "новый-1");
    sysdba("delete from detailschema where sch_id=50 and ctrl_id=101;");
    EXPECT_EQ(GetRightFlag(101), 2);
    contacts->mg_main->locate({"cont_id"}, {"1"});
    vcl::process_messages();
    password_page("boss", "чужой");
    vcl::guarded([this] { contacts->ChangePassword(); });
    EXPECT_TRUE(errors_shown("Вы не можете менять пароли других контактов.")) << box_texts().size();
    EXPECT_TRUE(page_kept);
    // Nothing of the change is kept: the name stays, the password works.
    EXPECT_EQ(read("select cont_code from contacts where cont_id=1"), "admin");
    EXPECT_EQ(ContactEnter("admin", "admin"), "1");
    // His own password he changes himself.
    log_in("member", "новый-1");
    contacts->mg_main->locate({"cont_id"}, {"10"});
    vcl::process_messages();
    password_page("member", "свой-2");
    contacts->ChangePassword();
    EXPECT_EQ(ContactEnter("member", "свой-2"), "10");
}

TEST_F(ServedBooks, ContactDeleteAndCleanUp) {
    // A contact goes with his grant and his password.
    open_contacts(12);
    screen->answers.push_back(box_answer::yes);
    vcl::guarded([this] { contacts->DoDelete(); });
    EXPECT_EQ(read("select count(*) from contacts where cont_id=12"), "0");
    EXPECT_EQ(read("select count(*) from rights where cont_id=12"), "0");
    EXPECT_EQ(ContactEnter("guest", "guest-pw"), "null");

    // The member whose clean-up right is gone on the server is refused, and
    // nothing is removed.
    log_in("member", "member-pw");
    AddHistory(0, "Вход в программу");
    sysdba("delete from detailschema where sch_id=50 and ctrl_id=99;");
    const std::string entries = read("select count(*) from history");
    try {
        ClearDatabase("null", "null", "history,bookcont");
        ADD_FAILURE() << "the clean-up ran";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Вы не можете выполнять очистку базы."), std::string::npos) << e.what();
    }
    EXPECT_EQ(read("select count(*) from history"), entries);
    // The administrator's clean-up: contacts with their grants, the history
    // but its own entry.
    log_in("admin", "admin");
    ClearDatabase("null", "null", "history,bookcont");
    EXPECT_EQ(read("select count(*) from history"), "1");
    EXPECT_EQ(read("select list(cont_id) from (select cont_id from contacts order by cont_id)"), "1,2");
    EXPECT_EQ(read("select count(*) from rights where cont_id=10"), "0");
}

TEST_F(ServedBooks, AServerThatComesBackStillKnowsWhoLoggedIn) {
    // The member logs in; the server goes away and comes back. The program
    // attaches anew at the next action, and the server must know the member
    // on the new connection, or it refuses what needs his rights.
    log_in("member", "member-pw");
    server.kill_now();
    server.start_again();
    try {
        read("select count(*) from contacts");
    } catch (const e_connection_lost&) {
        // The action that finds the server gone.
    }
    EXPECT_EQ(read("select count(*) from contacts where cont_id=12"), "1");
    EXPECT_FALSE(memo_is_lost());
    EXPECT_NO_THROW(ContactUpdate("guest", "гость-2", false));
    EXPECT_EQ(ContactEnter("guest", "гость-2"), "12");
}

}  // namespace
