#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "core/base/messages.h"
#include "tests/support/recording_display.h"

namespace {

using tb::box_answer;
using tb::box_buttons;
using tb::box_icon;
using rec = tbtest::recording_display;

// Puts the language back after a test switched it.
class lang_guard {
public:
    explicit lang_guard(bool russian) : saved_(tb::lang_russian()) { tb::set_lang_russian(russian); }
    ~lang_guard() { tb::set_lang_russian(saved_); }

private:
    bool saved_;
};

// Every test starts and ends with no progress level open.
class Messages : public ::testing::Test {
protected:
    void SetUp() override { close_all(); }
    void TearDown() override { close_all(); }
    static void close_all() {
        while (tb::progress_active()) tb::hide_progress();
    }
    rec screen;
};

TEST(Language, FirstNonEmptyLocaleVariableDecides) {
    struct row {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        bool russian;
    };
    const row rows[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", true},
        {"", "", "ru_RU.UTF-8", true},
        {nullptr, nullptr, "ru", true},
        {nullptr, "ru_UA.UTF-8", "en_US.UTF-8", true},
        {"ru_RU.KOI8-R", "en_GB", "en_US", true},
        {"ru@latin", nullptr, nullptr, true},
        {"en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", false},   // LC_ALL wins
        {"", "C", "ru_RU.UTF-8", false},                        // LC_MESSAGES wins
        {nullptr, nullptr, "uk_UA.UTF-8", false},               // other Cyrillic languages
        {nullptr, nullptr, "be_BY.UTF-8", false},
        {nullptr, nullptr, "bg_BG.UTF-8", false},
        {nullptr, nullptr, "rue_UA", false},                    // Rusyn, not Russian
        {nullptr, nullptr, "RU_RU", false},
        {nullptr, nullptr, "C.UTF-8", false},
        {nullptr, nullptr, nullptr, false},
        {"r", nullptr, nullptr, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.lc_all ? r.lc_all : "(null)") + " / " +
                     (r.lc_messages ? r.lc_messages : "(null)") + " / " + (r.lang ? r.lang : "(null)"));
        EXPECT_EQ(tb::russian_locale(r.lc_all, r.lc_messages, r.lang), r.russian);
    }
}

TEST(Language, YesNoWords) {
    EXPECT_STREQ(tb::boln_text[false], "Нет");
    EXPECT_STREQ(tb::boln_text[true], "Да");
    const std::string stored = "Да";
    EXPECT_TRUE(stored == tb::boln_text[true]);
}

// Each box routine: caption in both languages, icon and buttons.
TEST_F(Messages, BoxesHaveCaptionIconAndButtonsOfTheirKind) {
    struct row {
        const char* name;
        std::function<void(const std::string&)> call;
        const char* russian;
        const char* english;
        box_icon icon;
        box_buttons buttons;
    };
    const row rows[] = {
        {"show_warning", tb::show_warning, " Внимание", " Warning", box_icon::exclamation, box_buttons::ok},
        {"confirm_warning", [this](const std::string& t) { screen.answers.push_back(box_answer::yes); tb::confirm_warning(t); },
         " Внимание", " Warning", box_icon::exclamation, box_buttons::yes_no},
        {"show_info", tb::show_info, " Информация", " Information", box_icon::information, box_buttons::ok},
        {"show_error", tb::show_error, " Ошибка", " Error", box_icon::stop, box_buttons::ok},
        {"error_abort", [](const std::string& t) { EXPECT_THROW(tb::error_abort(t), tb::e_abort); },
         " Ошибка", " Error", box_icon::stop, box_buttons::ok},
        {"ask_question", [](const std::string& t) { tb::ask_question(t); }, " Вопрос", " Question",
         box_icon::exclamation, box_buttons::yes_no},
        {"confirm_question", [this](const std::string& t) { screen.answers.push_back(box_answer::yes); tb::confirm_question(t); },
         " Вопрос", " Question", box_icon::exclamation, box_buttons::yes_no},
        {"show_dberror", tb::show_dberror, " Ошибка БД", " DB Exception", box_icon::user, box_buttons::ok},
    };
    for (const row& r : rows) {
        for (bool russian : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (russian ? " ru" : " en"));
            lang_guard lang(russian);
            screen.clear();
            r.call("Текст сообщения  ");
            ASSERT_EQ(screen.boxes.size(), 1u);
            const tb::box_request& box = screen.boxes[0];
            EXPECT_EQ(box.caption, russian ? r.russian : r.english);
            EXPECT_EQ(box.text, "Текст сообщения  ");
            EXPECT_EQ(box.icon, r.icon);
            EXPECT_EQ(box.buttons, r.buttons);
        }
    }
}

TEST_F(Messages, AnswersOfQuestions) {
    screen.answers = {box_answer::yes, box_answer::no, box_answer::cancel};
    EXPECT_TRUE(tb::ask_question("?"));
    EXPECT_FALSE(tb::ask_question("?"));
    EXPECT_FALSE(tb::ask_question("?"));

    screen.answers = {box_answer::yes};
    EXPECT_NO_THROW(tb::confirm_warning("?"));
    screen.answers = {box_answer::cancel};
    EXPECT_THROW(tb::confirm_warning("?"), tb::e_abort);
}

TEST_F(Messages, ConfirmQuestionAnsweredNoAbortsSilently) {
    screen.answers = {box_answer::no};
    EXPECT_THROW(tb::confirm_question("Удалить запись?"), tb::e_abort);
    // Only the question itself was shown: no error box.
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].buttons, box_buttons::yes_no);
}

TEST_F(Messages, ErrorAndQuestionBoxesCloseOneProgressLevel) {
    struct row {
        const char* name;
        std::function<void()> call;
        bool closes;
    };
    const row rows[] = {
        {"show_warning", [] { tb::show_warning("x"); }, false},
        {"confirm_warning", [] { EXPECT_THROW(tb::confirm_warning("x"), tb::e_abort); }, false},
        {"show_info", [] { tb::show_info("x"); }, false},
        {"show_iconbox", [] { tb::show_iconbox(" C", "x", "XDBERROR"); }, false},
        {"show_error", [] { tb::show_error("x"); }, true},
        {"error_abort", [] { EXPECT_THROW(tb::error_abort("x"), tb::e_abort); }, true},
        {"ask_question", [] { tb::ask_question("x"); }, true},
        {"confirm_question", [] { EXPECT_THROW(tb::confirm_question("x"), tb::e_abort); }, true},
        {"show_dberror", [] { tb::show_dberror("x"); }, true},
        {"show_lasterror", [] { tb::show_lasterror(); }, true},
        {"raise_error", [] { EXPECT_THROW(tb::raise_error("x"), tb::e_error); }, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        close_all();
        tb::show_progress("Загрузка", 10);
        tb::show_progress_text("Внутри");
        screen.clear();
        r.call();
        EXPECT_TRUE(tb::progress_active());   // the outer level always stays
        EXPECT_TRUE(screen.progress_visible);
        EXPECT_EQ(screen.count(rec::call::hide), 0);
        tb::hide_progress();
        EXPECT_EQ(tb::progress_active(), !r.closes);
    }
}

TEST_F(Messages, ErrorBoxOnLastLevelHidesTheWindowBeforeTheBox) {
    tb::show_progress("Загрузка", 10);
    screen.clear();
    tb::show_error("Сбой");
    EXPECT_FALSE(tb::progress_active());
    EXPECT_FALSE(screen.progress_visible);
    EXPECT_GT(screen.count(rec::call::hide), 0);
    ASSERT_EQ(screen.boxes.size(), 1u);
}

TEST_F(Messages, RaiseErrorWithTwoLevelsClosesOne) {
    tb::show_progress("Внешний", 100);
    tb::show_progress("Внутренний", 5);
    try {
        tb::raise_error("Ошибка чтения, метод \"get_item\"");
        FAIL() << "no exception";
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "Ошибка чтения, метод \"get_item\"");
    }
    EXPECT_TRUE(tb::progress_active());
    EXPECT_TRUE(screen.progress_visible);
    tb::hide_progress();
    EXPECT_FALSE(tb::progress_active());
    EXPECT_FALSE(screen.progress_visible);
    EXPECT_TRUE(screen.boxes.empty());   // raising shows nothing itself
}

TEST_F(Messages, RaiseErrorThenCleanupHideLeavesProgressUsable) {
    // The usual caller: open, fail, close in the clean-up path.
    try {
        tb::show_progress("Загрузка", 10);
        try {
            tb::raise_error("x");
        } catch (...) {
            tb::hide_progress();   // a second close of the same level
            throw;
        }
    } catch (const tb::e_error&) {
    }
    EXPECT_FALSE(tb::progress_active());
    screen.clear();
    tb::show_progress("Снова", 10);
    EXPECT_TRUE(screen.progress_visible);
    EXPECT_EQ(screen.count(rec::call::show), 1);
}

TEST_F(Messages, DbErrorAndIconBoxBeepAndNameTheIcon) {
    lang_guard lang(true);
    tb::show_dberror("SQLCODE -902");
    EXPECT_EQ(screen.beeps, 1);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].icon, box_icon::user);
    EXPECT_EQ(screen.boxes[0].icon_resource, "XDBERROR");
    EXPECT_EQ(screen.boxes[0].caption, " Ошибка БД");

    screen.clear();
    tb::show_iconbox("Своя подпись", "Текст", "MYICON");
    EXPECT_EQ(screen.beeps, 1);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, "Своя подпись");   // passed as given
    EXPECT_EQ(screen.boxes[0].icon_resource, "MYICON");
    EXPECT_EQ(screen.boxes[0].buttons, box_buttons::ok);
}

TEST_F(Messages, LastErrorShowsTheSystemTextOfErrno) {
    const std::string expected = std::strerror(ENOENT);
    std::FILE* f = std::fopen("/nonexistent-folder-tb/file", "r");
    ASSERT_EQ(f, nullptr);
    ASSERT_EQ(errno, ENOENT);
    tb::show_progress("x", 1);   // closing it must not change the reported error
    tb::show_lasterror();
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, expected);
    EXPECT_EQ(screen.boxes[0].icon, box_icon::stop);
}

// A process-wide object whose end shows in the dying process's stderr.
struct finaliser {
    ~finaliser() { std::fputs("process-wide objects finalised\n", stderr); }
};

TEST_F(Messages, HaltErrorEndsTheProcessWithFailureAfterTheBox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static finaliser f;
            (void)f;
            tb::show_progress("x", 1);
            tb::halt_error("Не удалось загрузить библиотеку клиента");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "process-wide objects finalised");
}

TEST_F(Messages, HaltErrorShowsTheErrorBoxFirst) {
    // The box is recorded in the dying process; report it through stderr.
    struct reporter : tbtest::recording_display {
        tb::box_answer show_box(const tb::box_request& box) override {
            std::fprintf(stderr, "box[%s|%s]\n", box.caption.c_str(), box.text.c_str());
            return tb::box_answer::ok;
        }
    };
    lang_guard lang(false);
    EXPECT_EXIT(
        {
            reporter r;
            tb::halt_error("fatal");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "box\\[ Error\\|fatal\\]");
}

struct tracked {
    explicit tracked(tracked** slot, bool* seen_null) : slot_(slot), seen_null_(seen_null) {}
    ~tracked() { *seen_null_ = (*slot_ == nullptr); }
    tracked** slot_;
    bool* seen_null_;
};

TEST(FreeAndNil, ClearsTheVariableBeforeFreeing) {
    bool seen_null = false;
    tracked* p = nullptr;
    p = new tracked(&p, &seen_null);
    tb::free_and_nil(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(seen_null);
    tb::free_and_nil(p);   // null: nothing

    struct owned {
        std::unique_ptr<owned>* slot;
        bool* seen_null;
        ~owned() { *seen_null = (*slot == nullptr); }
    };
    bool u_seen_null = false;
    std::unique_ptr<owned> u;
    u.reset(new owned{&u, &u_seen_null});
    tb::free_and_nil(u);
    EXPECT_EQ(u, nullptr);
    EXPECT_TRUE(u_seen_null);
}

}  // namespace

