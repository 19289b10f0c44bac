#include "tests/support/engine_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ibase.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/engine_root.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_database.h"

namespace tbtest {

namespace {

constexpr const char* kServer = "/usr/sbin/firebird";
constexpr const char* kIsql = "isql-fb";

// A port of 127.0.0.1 that nothing listens on right now.
int free_port() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("socket failed");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

bool port_accepts(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

// The environment of this process with the Firebird variables pointing at root.
std::vector<std::string> server_environment(const std::string& root) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        if (v.rfind("FIREBIRD", 0) == 0 || v.rfind("ISC_", 0) == 0) continue;
        env.push_back(v);
    }
    env.push_back("FIREBIRD=" + root);
    env.push_back("FIREBIRD_LOCK=" + root + "lock");
    env.push_back("FIREBIRD_TMP=" + root + "tmp");
    return env;
}

// Starts a program with the environment and its output in a log file; the
// child is told to end when this process does. Returns the child's id.
pid_t spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& env, const std::string& log, const std::string& input = "") {
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_owned = env;
    std::vector<char*> envp;
    for (auto& e : env_owned) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> path_dirs{"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"};
    std::string resolved = program;
    if (program.find('/') == std::string::npos)
        for (const auto& d : path_dirs)
            if (std::filesystem::exists(d + program)) {
                resolved = d + program;
                break;
            }
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The child starts with no signal blocked or ignored, whatever the
        // engine threads of this process did, so that SIGTERM stops it.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) signal(sig, SIG_DFL);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        int in = open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        if (in >= 0) dup2(in, 0);
        execve(resolved.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

int wait_exit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

const std::string& engine_server::password() {
    static const std::string pw = "tbSrv-" + std::to_string(getpid());
    return pw;
}

engine_server& engine_server::get() {
    static engine_server server;
    return server;
}

engine_server::engine_server() {
    engine_root::get();   // the client side keeps its own root
    std::string base = std::filesystem::temp_directory_path().string() + "/tbserver.XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make the server root folder");
    root_ = std::string(buf.data()) + "/";
    port_ = free_port();
    std::string script = engine_root::source_dir() + "tools/make-engine-root";
    if (run_program(script, {root_, engine_root::udf_dir(), std::to_string(port_)}) != 0)
        throw std::runtime_error("make-engine-root failed for " + root_);
    std::filesystem::create_directories(root_ + "data");
    auto env = server_environment(root_);
    std::string log = root_ + "server.log";

    // SYSDBA's password in the server's own security database.
    std::string script_file = root_ + "user.sql";
    write_file(script_file, "create or alter user SYSDBA password '" + password() +
                                "' using plugin Srp;\ncommit;\n");
    pid_t isql = spawn(kIsql, {"-q", "-user", "SYSDBA", "-i", script_file, root_ + "security3.fdb"}, env, log);
    if (wait_exit(isql) != 0) throw std::runtime_error("cannot set the server's password; see " + log);
    std::remove(script_file.c_str());

    start();
}

void engine_server::start() {
    auto env = server_environment(root_);
    std::string log = root_ + "server.log";
    pid_ = spawn(kServer, {}, env, log);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!port_accepts(port_)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            throw std::runtime_error("the server ended at start; see " + log);
        }
        if (std::chrono::steady_clock::now() > until) {
            stop();
            throw std::runtime_error("the server does not listen on port " + std::to_string(port_));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void engine_server::kill_now() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
}

void engine_server::start_again() {
    if (pid_ > 0) return;
    start();
}

engine_server::~engine_server() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void engine_server::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Now and then this engine's shutdown waits on one of its own threads
    // long after the last client has gone; the server holds nothing but this
    // process's throw-away files, so after a few seconds it is killed.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = 0;
}

std::string engine_server::connection(const std::string& file) const {
    return "127.0.0.1/" + std::to_string(port_) + ":" + file;
}

std::string engine_server::create_database(const std::string& name) {
    static std::atomic<int> counter{0};
    std::string path = root_ + "data/" + name + "_" + std::to_string(counter++) + ".fdb";
    std::string sql = "CREATE DATABASE '" + connection(path) + "' USER 'SYSDBA' PASSWORD '" + password() +
                      "' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251";
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_dsql_execute_immediate(st, &db, &tr, 0, sql.c_str(), 1, nullptr);
    check_status(st, "create database " + path);
    isc_detach_database(st, &db);
    return path;
}

std::string engine_server::copy_template(const std::string& name) {
    static std::atomic<int> counter{0};
    const std::string path =
        root_ + "data/" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".fdb";
    std::filesystem::copy_file(schema_database::template_path(), path);
    return path;
}

std::string engine_server::isql(const std::string& user, const std::string& password, const std::string& file,
                                const std::string& script, const std::string& role) const {
    static std::atomic<int> counter{0};
    const std::string stem = root_ + "isql_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    write_file(stem + ".sql", "set sql dialect 1;\nset names utf8;\n" + script + "\n");
    std::vector<std::string> args{"-q", "-user", user, "-password", password, "-ch", "UTF8"};
    if (!role.empty()) args.insert(args.end(), {"-role", role});
    args.insert(args.end(), {"-i", stem + ".sql", connection(file)});
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("ISC_", 0) != 0) env.push_back(v);
    }
    const pid_t pid = spawn(kIsql, args, env, stem + ".out");
    const int status = wait_exit(pid);
    std::string out = read_file(stem + ".out");
    std::remove((stem + ".sql").c_str());
    std::remove((stem + ".out").c_str());
    if (status < 0) throw std::runtime_error("isql-fb did not end normally: " + out);
    return out;
}

}  // namespace tbtest
