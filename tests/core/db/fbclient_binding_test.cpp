#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "core/db/fbclient_binding.h"
#include "tests/core/db/db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Points the binding at another file for one test, then back.
class library_override {
public:
    explicit library_override(const std::string& file) {
        dbtest::close_connection();
        tb::free_ibapi();
        const char* old = std::getenv("TALLYBROOK_FBCLIENT");
        had_ = old != nullptr;
        if (old) old_ = old;
        setenv("TALLYBROOK_FBCLIENT", file.c_str(), 1);
    }
    ~library_override() {
        tb::free_ibapi();
        if (had_) setenv("TALLYBROOK_FBCLIENT", old_.c_str(), 1);
        else unsetenv("TALLYBROOK_FBCLIENT");
        tb::set_ibapi_library("");
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(FbclientBinding, LoadsTheClientLibraryOnceAndAgainAfterUnloading) {
    ASSERT_TRUE(tb::load_ibapi());
    EXPECT_TRUE(tb::ibapi_loaded());
    EXPECT_NE(tb::ibapi().isc_attach_database, nullptr);
    EXPECT_NE(tb::ibapi().isc_put_segment, nullptr);
    EXPECT_TRUE(tb::load_ibapi());   // already loaded: true at once
    tb::unload_ibapi();
    EXPECT_FALSE(tb::ibapi_loaded());
    EXPECT_EQ(tb::ibapi().isc_attach_database, nullptr);
    ASSERT_TRUE(tb::load_ibapi());
    EXPECT_NE(tb::ibapi().fb_interpret, nullptr);
}

TEST(FbclientBinding, LibraryNameComesFromSettingThenEnvironmentThenDefault) {
    library_override env("/nonexistent/env-lib.so");
    EXPECT_EQ(tb::ibapi_library(), "/nonexistent/env-lib.so");
    tb::set_ibapi_library("/nonexistent/setting-lib.so");
    EXPECT_EQ(tb::ibapi_library(), "/nonexistent/setting-lib.so");
    tb::set_ibapi_library("");
    unsetenv("TALLYBROOK_FBCLIENT");
    EXPECT_EQ(tb::ibapi_library(), "libfbclient.so.2");
}

TEST(FbclientBinding, MissingFileOrMissingEntryPointIsAFailedLoad) {
    tbtest::temp_dir dir("tbfbc");
    struct {
        std::string file;
        const char* why;
    } cases[] = {
        {dir.file("no-such-library.so"), "missing file"},
        {dir.file("not-a-library.so"), "not a shared object"},
        {"libm.so.6", "a real library without the client's entry points"},
    };
    tbtest::write_file(dir.file("not-a-library.so"), "plain text");
    for (const auto& c : cases) {
        library_override lib(c.file);
        EXPECT_FALSE(tb::load_ibapi()) << c.why;
        EXPECT_FALSE(tb::ibapi_loaded()) << c.why;
        EXPECT_EQ(tb::ibapi().isc_attach_database, nullptr) << c.why;
    }
    EXPECT_TRUE(tb::load_ibapi());
}

// Shows the halt box on stderr so the parent can see what the child showed.
class stderr_display : public tbtest::recording_display {
public:
    tb::box_answer show_box(const tb::box_request& box) override {
        std::cerr << "BOX[" << box.caption << "]" << box.text << "\n";
        return tb::box_answer::ok;
    }
};

TEST(FbclientBindingDeathTest, EnsureEndsTheProgramWithTheCannotLoadBox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    library_override lib("/nonexistent/libfbclient.so.2");
    EXPECT_EXIT(
        {
            static stderr_display d;   // installs itself
            tb::ensure_ibapi();
            std::exit(99);   // not reached when the program is ended
        },
        [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 99); },
        "Невозможно загрузить функции библиотеки Interbase\\.  ");
}

}  // namespace
