#pragma once
#include <string>

namespace tbtest {

// The process's private engine root: made once, on first use, in a temporary
// folder by tools/make-engine-root; FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP
// point at it before the client library is first used. Removed at exit.
class engine_root {
public:
    static engine_root& get();

    const std::string& path() const { return path_; }   // ends with "/"
    // A folder for this process's database files (inside the root).
    std::string data_dir() const { return path_ + "data/"; }
    // The folder the server functions library is built into.
    static std::string udf_dir();
    // The source and build folders of the project.
    static std::string source_dir();
    static std::string binary_dir();

    ~engine_root();

private:
    engine_root();
    std::string path_;
};

// Runs a program with arguments (no shell) and returns its exit status.
int run_program(const std::string& program, const std::initializer_list<std::string>& args);

}  // namespace tbtest
