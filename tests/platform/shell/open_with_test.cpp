// The open-with list over a fake XDG tree of the test's own, the Exec line's
// splitting, and a program started on a file whose name holds blanks, a
// quote and a shell substitution.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <QProcess>
#include <QStringList>

#include "core/base/file_helpers.h"
#include "platform/shell/open_with.h"
#include "tests/support/temp_dir.h"

namespace {

class env_guard {
public:
    env_guard(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~env_guard() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

std::string entry(const std::string& name, const std::string& exec, const std::string& extra = "") {
    return "[Desktop Entry]\nType=Application\n" + (name.empty() ? "" : "Name=" + name + "\n") + "Exec=" + exec +
           "\n" + extra;
}

class OpenWith : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"config/", "sysconfig/", "data/applications/", "sysdata/applications/kde/"})
            ASSERT_TRUE(tb::make_path(root.path() + d));
        // The type database stays the system's.
        ::symlink("/usr/share/mime", (root.path() + "sysdata/mime").c_str());
    }
    void put(const std::string& rel, const std::string& text) { tbtest::write_file(root.path() + rel, text); }

    tbtest::temp_dir root{"tbxdg"};
    env_guard config_home{"XDG_CONFIG_HOME", root.path() + "config"};
    env_guard config_dirs{"XDG_CONFIG_DIRS", root.path() + "sysconfig"};
    env_guard data_home{"XDG_DATA_HOME", root.path() + "data"};
    env_guard data_dirs{"XDG_DATA_DIRS", root.path() + "sysdata"};
};

TEST_F(OpenWith, ProgramsOfATypeFromTheAssociationsAndTheCache) {
    put("data/applications/editor.desktop", entry("Редактор", "editor %f"));
    put("data/applications/hidden.desktop", entry("Hidden", "hidden %f", "Hidden=true\n"));
    put("data/applications/noexec.desktop", entry("Gone", "gone %f", "TryExec=/nonexistent/gone\n"));
    put("data/applications/noname.desktop", entry("", "noname %f"));
    put("data/applications/removed.desktop", entry("Removed", "removed %f"));
    put("sysdata/applications/viewer.desktop", entry("Viewer", "viewer %U"));
    put("sysdata/applications/kde/writer.desktop", entry("Writer", "writer %F", "TryExec=sh\n"));
    put("config/mimeapps.list",
        "[Default Applications]\ntext/plain=editor.desktop\n"
        "[Added Associations]\ntext/plain=hidden.desktop;noexec.desktop;noname.desktop;removed.desktop;"
        "editor.desktop;kde-writer.desktop;\n"
        "[Removed Associations]\ntext/plain=removed.desktop\n");
    put("sysdata/applications/mimeinfo.cache",
        "[MIME Cache]\ntext/plain=viewer.desktop;editor.desktop;\nimage/png=viewer.desktop;\n");

    std::vector<std::string> ids, titles;
    for (const tb::open_with_program& p : tb::open_with_programs(".txt")) {
        ids.push_back(p.name);
        titles.push_back(p.title);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"editor.desktop", "kde-writer.desktop", "viewer.desktop"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Редактор", "Writer", "Viewer"}));
    EXPECT_EQ(tb::open_with_programs(".png").size(), 1u);
    EXPECT_TRUE(tb::open_with_programs(".unknownext").empty());
    // The chooser's list: every entry that can be offered, by title.
    std::vector<std::string> all;
    for (const tb::open_with_program& p : tb::all_applications()) all.push_back(p.title);
    EXPECT_EQ(all, (std::vector<std::string>{"Removed", "Viewer", "Writer", "Редактор"}));
}

TEST(ExecLine, SplitsByTheDesktopEntryRules) {
    const std::string path = "/tmp/a b'c $(id).txt";
    struct row {
        const char* exec;
        bool ok;
        std::vector<std::string> argv;
    };
    const row rows[] = {
        {"prog %f", true, {"prog", path}},
        {"prog", true, {"prog", path}},
        {"\"my prog\" --x %U", true, {"my prog", "--x", path}},
        {"prog --file=%u", true, {"prog", "--file=" + path}},
        {"prog %i %c 100%%", true, {"prog", "100%", path}},
        {"\"a\\\"b\" %F", true, {"a\"b", path}},
        {"prog\\s2 %f", true, {"prog", "2", path}},   // an escaped blank still separates
        // The quoted file code alone is the path; in a shell's script it is
        // "$1", the path following the script.
        {"prog \"%f\"", true, {"prog", path}},
        {"sh -c \"view %f\"", true, {"sh", "-c", "view \"$1\"", "sh", path}},
        {"sh -c \"view '%f' \\\"%f\\\"\"", true, {"sh", "-c", "view ''\"$1\"'' \"$1\"", "sh", path}},
        {"prog \"open", false, {}},
        {"", false, {}},
    };
    for (const row& r : rows) {
        std::vector<std::string> argv;
        EXPECT_EQ(tb::exec_arguments(r.exec, path, argv), r.ok) << r.exec;
        if (r.ok) {
            EXPECT_EQ(argv, r.argv) << r.exec;
        }
    }
}

TEST(ExecLine, StartsTheProgramWithTheFileAsOneArgument) {
    tbtest::temp_dir dir{"tbexec"};
    const std::string script = dir.file("show args.sh");
    const std::string out = dir.file("argv.txt");
    tbtest::write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out + "'; done\n");
    ::chmod(script.c_str(), 0700);
    const std::string file = dir.file("my file \"quoted\" $(id).txt");
    tb::open_with_program program{"test.desktop", "Test", "\"" + script + "\" --open %f"};
    ASSERT_TRUE(tb::start_open_with(program, file));
    std::string text;
    for (int i = 0; i < 100 && text.find(".txt\n") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (::access(out.c_str(), F_OK) == 0) text = tbtest::read_file(out);
    }
    EXPECT_EQ(text, "--open\n" + file + "\n");

    // Through a shell: the path comes out unchanged, nothing of it is run.
    ::unlink(out.c_str());
    text.clear();
    tb::open_with_program shell{"shell.desktop", "Shell", "sh -c \"'" + script + "' --open %f\""};
    ASSERT_TRUE(tb::start_open_with(shell, file));
    for (int i = 0; i < 100 && text.find(".txt\n") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (::access(out.c_str(), F_OK) == 0) text = tbtest::read_file(out);
    }
    EXPECT_EQ(text, "--open\n" + file + "\n");
}

// Runs the arguments in the folder and waits for the end.
int run_in(const std::vector<std::string>& argv, const std::string& folder) {
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(folder));
    QStringList args;
    for (std::size_t i = 1; i < argv.size(); ++i) args << QString::fromStdString(argv[i]);
    p.start(QString::fromStdString(argv[0]), args);
    if (!p.waitForFinished(10000)) return -1;
    return p.exitCode();
}

// Entries whose Exec line runs a shell get the file as "$1" after the
// script, never inside it: no part of a hostile name runs, and the script
// still sees the name whole. A shell without a script of its own, and a file
// code inside the quotes of another program's argument, are refused.
TEST(ExecLine, AShellNeverReadsTheFileNameAsCode) {
    tbtest::temp_dir dir{"tbexec"};
    const std::string out = dir.file("out.txt");
    const std::string names[] = {
        "x$(touch PWNED).txt", "x`touch PWNED`.txt", "x'$(touch PWNED)'.txt", "x\"$(touch PWNED)\".txt",
        "x;touch PWNED;.txt", "x\ntouch PWNED\n.txt", "x' ; touch PWNED ; '.txt", "x\\\"; touch PWNED #.txt",
    };
    struct row {
        std::string exec;
        std::string shown;   // what out.txt holds afterwards; "$path" stands for the file's path
    };
    const row rows[] = {
        {"sh -c \"cat \\\"%f\\\" > " + out + "\"", "data"},
        {"sh -c \"echo 'Opening %f' > " + out + "\"", "Opening $path\n"},
        {"sh -c \"printf '%%s|' %f > " + out + "\"", "$path|"},
        {"/bin/sh -ec \"cat < %f > " + out + "\"", "data"},
        {"env LC_ALL=C bash -c \"cat \\\"%f\\\" > " + out + "\"", "data"},
        {"sh -c \"printf '%%s|%%s' \\\"$0\\\" \\\"$1\\\" > " + out + "\" %f", "$path|"},
    };
    for (const std::string& name : names) {
        const std::string file = dir.file(name);
        tbtest::write_file(file, "data");
        for (const row& r : rows) {
            SCOPED_TRACE(r.exec + " | " + name);
            std::vector<std::string> argv;
            ASSERT_TRUE(tb::exec_arguments(r.exec, file, argv));
            ::unlink(out.c_str());
            EXPECT_EQ(run_in(argv, dir.path()), 0);
            std::string expected = r.shown;
            if (const std::size_t at = expected.find("$path"); at != std::string::npos)
                expected.replace(at, 5, file);
            EXPECT_EQ(tbtest::read_file(out), expected);
            EXPECT_NE(::access(dir.file("PWNED").c_str(), F_OK), 0) << "a part of the name ran";
            ::unlink(dir.file("PWNED").c_str());
        }
        ::unlink(file.c_str());
    }

    struct refused {
        const char* exec;
        const char* why;
    };
    const refused rows2[] = {
        {"sh -c", "строка запуска передала бы имя файла оболочке как команду"},
        {"bash -c %f", "строка запуска передала бы имя файла оболочке как команду"},
        {"prog \"--file=%f\"", "строка запуска вставляет имя файла внутрь кавычек"},
        {"python3 -c \"print(open('%f').read())\"", "строка запуска вставляет имя файла внутрь кавычек"},
    };
    for (const refused& r : rows2) {
        std::vector<std::string> argv{"old"};
        std::string why;
        EXPECT_FALSE(tb::exec_arguments(r.exec, dir.file(names[0]), argv, &why)) << r.exec;
        EXPECT_EQ(why, r.why) << r.exec;
        EXPECT_TRUE(argv.empty()) << r.exec;
    }
    // Started the program's way, the refusal comes back and nothing runs.
    std::string why;
    EXPECT_FALSE(tb::start_open_with({"sh.desktop", "Shell", "sh -c"}, dir.file(names[0]), &why));
    EXPECT_EQ(why, "строка запуска передала бы имя файла оболочке как команду");
}

TEST(ExecLine, ProgramPathOfACommandLine) {
    struct row {
        const char* command;
        const char* path;
    };
    const row rows[] = {
        {"\"C:\\Program Files\\Viewer\\view.exe\" \"%1\"", "C:\\Program Files\\Viewer\\view.exe"},
        {"notepad.exe %1", "notepad.exe"},
        {"write.exe /p %1", "write.exe"},
        {"  ", ""},
        {"", ""},
    };
    for (const row& r : rows) EXPECT_EQ(tb::ExtractProgramPath(r.command), r.path) << r.command;
}

}  // namespace
