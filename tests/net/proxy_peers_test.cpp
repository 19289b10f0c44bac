// Downloads through real proxies from Debian's packages, started on free
// loopback ports in a temporary folder and stopped by their process id:
// squid (Basic login over basic_ncsa_auth, NTLM over ntlm_fake_auth, which
// checks the message framing but accepts any password) and tinyproxy
// (Basic login, closing the connection after its 407).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <crypt.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/http_download.h"
#include "scripted_server.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const squid_binary = "/usr/sbin/squid";
const char* const tinyproxy_binary = "/usr/bin/tinyproxy";
const char* const ncsa_helper = "/usr/lib/squid/basic_ncsa_auth";
const char* const ntlm_helper = "/usr/lib/squid/ntlm_fake_auth";

bool executable(const char* path) { return ::access(path, X_OK) == 0; }

int free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(std::uint16_t(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One proxy process: started in the folder with its output in "out.txt",
// ready once its port accepts; stopped with SIGTERM (SIGKILL after 15 s).
class proxy_process {
public:
    proxy_process(std::vector<std::string> argv, const std::string& dir, int port) : dir_(dir) {
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ends with the test process, should that die first.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            int out = ::open((dir + "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            std::vector<char*> args;
            for (std::string& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (accepts(port)) {
                ready_ = true;
                return;
            }
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~proxy_process() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
    }
    bool ready() const { return ready_; }
    std::string output() const { return read_text(dir_ + "out.txt"); }

private:
    std::string dir_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

struct outcome {
    bool ok = false;
    std::string error;
};

outcome fetch(const std::string& url, const std::string& file, int proxy_port, const std::string& user,
              const std::string& password) {
    outcome out;
    auto cb = [&out](int kind, std::int64_t, std::int64_t, const std::string& text, std::uintptr_t) {
        if (kind == 2 || kind == 3) out.error = text;
        if (std::getenv("TB_NET_TRACE")) fprintf(stderr, "[%d] %s\n", kind, text.c_str());
        return 0;
    };
    out.ok = tb::http_download(url, file, "127.0.0.1", user, password, proxy_port, cb, 0, nullptr, 0);
    return out;
}

const char* const modified = "Wed, 12 Jun 2024 10:00:00 GMT";

class Squid : public ::testing::Test {
protected:
    void start(bool with_ntlm) {
        if (!executable(squid_binary) || !executable(ncsa_helper) || !executable(ntlm_helper))
            GTEST_SKIP() << "squid is not installed (Debian package squid): proxy test skipped";
        // squid started as root runs as the user "proxy": its folder and
        // files must be open to it.
        ::chmod(dir.path().c_str(), 0777);
        const std::string passwd = dir.file("passwd");
        tbtest::write_file(passwd, std::string("tbuser:") + ::crypt("s3cret", "$1$tbsalt01$") + "\n");
        ::chmod(passwd.c_str(), 0644);
        port = free_port();
        std::string conf = "http_port 127.0.0.1:" + std::to_string(port) + "\n" +
                           "pid_filename " + dir.file("squid.pid") + "\n" +
                           "cache_log " + dir.file("cache.log") + "\n" +
                           "access_log " + dir.file("access.log") + "\n" +
                           "coredump_dir " + dir.path() + "\n"
                           "cache deny all\n"
                           "cache_mem 8 MB\n"
                           "shutdown_lifetime 1 seconds\n"
                           "visible_hostname tbtest\n"
                           "pinger_enable off\n"
                           "netdb_filename none\n";
        if (with_ntlm)
            conf += std::string("auth_param ntlm program ") + ntlm_helper + "\nauth_param ntlm children 2\n";
        conf += std::string("auth_param basic program ") + ncsa_helper + " " + passwd + "\n" +
                "auth_param basic children 2\n"
                "auth_param basic realm test\n"
                "acl auth proxy_auth REQUIRED\n"
                "http_access allow auth\n"
                "http_access deny all\n";
        tbtest::write_file(dir.file("squid.conf"), conf);
        // The service name keeps squid's shared memory apart from other runs.
        std::string name = "tb" + std::to_string(::getpid()) + (with_ntlm ? "n" : "b");
        proxy = std::make_unique<proxy_process>(
            std::vector<std::string>{squid_binary, "-N", "-n", name, "-f", dir.file("squid.conf")},
            dir.path(), port);
        ASSERT_TRUE(proxy->ready()) << proxy->output() << read_text(dir.file("cache.log"));
    }

    tbtest::temp_dir dir{"tbsquid"};
    tbtest::temp_dir out_dir;
    int port = 0;
    std::unique_ptr<proxy_process> proxy;
};

TEST_F(Squid, BasicLogin) {
    start(false);
    if (IsSkipped() || HasFatalFailure()) return;
    nettest::resource_server origin("the daily rates", modified);
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(origin.origin() + "/rates.xml", file, port, "tbuser", "s3cret");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), "the daily rates");
    EXPECT_NE(read_text(dir.file("access.log")).find("tbuser"), std::string::npos);
}

TEST_F(Squid, WrongBasicPasswordEndsWithThe407) {
    start(false);
    if (IsSkipped() || HasFatalFailure()) return;
    nettest::resource_server origin("x", modified);
    outcome r = fetch(origin.origin() + "/rates.xml", out_dir.file("rates.xml"), port, "tbuser", "wrong");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(origin.requests().empty());
}

TEST_F(Squid, NtlmHandshake) {
    start(true);
    if (IsSkipped() || HasFatalFailure()) return;
    ::setenv("USERDOMAIN", "domain", 1);
    nettest::resource_server origin(std::string(50000, 'r'), modified);
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(origin.origin() + "/rates.xml", file, port, "tbuser", "any password");
    ::unsetenv("USERDOMAIN");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), std::string(50000, 'r'));
    // The proxy read domain and user from the authenticate message.
    EXPECT_NE(read_text(dir.file("access.log")).find("tbuser"), std::string::npos);
    for (const std::string& q : origin.requests()) EXPECT_EQ(q.find("Proxy-Authorization"), std::string::npos);
}

class Tinyproxy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!executable(tinyproxy_binary))
            GTEST_SKIP() << "tinyproxy is not installed (Debian package tinyproxy-bin): proxy test skipped";
        ::chmod(dir.path().c_str(), 0777);
        port = free_port();
        tbtest::write_file(dir.file("tinyproxy.conf"),
                           "Port " + std::to_string(port) + "\n"
                           "Listen 127.0.0.1\n"
                           "Timeout 30\n"
                           "MaxClients 10\n"
                           "BasicAuth tbuser s3cret\n"
                           "LogFile \"" + dir.file("tinyproxy.log") + "\"\n"
                           "PidFile \"" + dir.file("tinyproxy.pid") + "\"\n");
        proxy = std::make_unique<proxy_process>(
            std::vector<std::string>{tinyproxy_binary, "-d", "-c", dir.file("tinyproxy.conf")}, dir.path(),
            port);
        ASSERT_TRUE(proxy->ready()) << proxy->output();
    }

    tbtest::temp_dir dir{"tbtinyproxy"};
    tbtest::temp_dir out_dir;
    int port = 0;
    std::unique_ptr<proxy_process> proxy;
};

TEST_F(Tinyproxy, BasicLoginAfterTheClosingRefusal) {
    nettest::resource_server origin("rates through tinyproxy", modified);
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(origin.origin() + "/rates.xml", file, port, "tbuser", "s3cret");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), "rates through tinyproxy");
}

TEST_F(Tinyproxy, WrongPasswordEndsWithThe407) {
    nettest::resource_server origin("x", modified);
    outcome r = fetch(origin.origin() + "/rates.xml", out_dir.file("rates.xml"), port, "tbuser", "nope");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(origin.requests().empty());
}

}  // namespace
