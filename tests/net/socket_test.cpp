#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "net/client_socket.h"
#include "net/http_download.h"
#include "scripted_server.h"
#include "tests/support/temp_dir.h"

namespace {

using nettest::answer;
using nettest::reply;
using nettest::scripted_server;

// A client whose ReadHeader is not used here.
class plain_client : public tb::t_client {
public:
    using t_client::t_client;
    bool ReadHeader() override { return false; }
};

struct report {
    int kind;
    std::int64_t value;
    std::string text;
};

tb::socket_callback recorder(std::vector<report>& log, int stop_kind = 0) {
    return [&log, stop_kind](int kind, std::int64_t value, std::int64_t, const std::string& text,
                             std::uintptr_t) {
        log.push_back({kind, value, text});
        return kind == stop_kind ? 1 : 0;
    };
}

TEST(SocketAddress, FourNumbersAreAnAddressOthersAName) {
    in_addr a{};
    EXPECT_TRUE(tb::is_dotted_ipv4("127.0.0.1", &a));
    EXPECT_EQ(ntohl(a.s_addr), 0x7f000001u);
    for (const char* name : {"127.0.1", "1.2.3.4.5", "256.1.1.1", "0.0.0.0", "255.255.255.255",
                             "localhost", "1.2.3.a", ""})
        EXPECT_FALSE(tb::is_dotted_ipv4(name)) << name;

    // Three numbers are looked up as a name, which the resolver reads as an
    // address of its own (1.2.0.3).
    plain_client c(80, "1.2.3");
    ASSERT_TRUE(c.PrepareAddress());
    EXPECT_EQ(ntohl(c.address.sin_addr.s_addr), 0x01020003u);
    EXPECT_EQ(ntohs(c.address.sin_port), 80);
}

TEST(SocketAddress, UnresolvableHostFailsWithoutConnectingAnywhere) {
    // Connecting to 0.0.0.0 would reach a local listener: the server must
    // see no connection at all.
    scripted_server server({{reply{answer("200 OK")}}});
    std::vector<report> log;
    plain_client c(server.port(), "no-such-host.invalid");
    c.callback = recorder(log);
    EXPECT_FALSE(c.Connect());
    EXPECT_FALSE(c.Connected());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, 3);
    EXPECT_NE(log[0].text.find("no-such-host.invalid"), std::string::npos);

    // The same through the download: a direct address with an unknown host.
    tbtest::temp_dir dir;
    log.clear();
    EXPECT_FALSE(tb::http_download("http://no-such-host.invalid/f.txt", dir.file("f.txt"), "", "",
                                   "", server.port(), recorder(log), 0, nullptr, 0));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, 3);
    EXPECT_EQ(server.connections(), 0);
}

TEST(Socket, SendAndReceiveWithoutASocketReportNotConnected) {
    std::vector<report> log;
    plain_client c(80, "127.0.0.1");
    c.callback = recorder(log);
    char buf[16];
    EXPECT_EQ(c.Receive(buf, sizeof buf), 0u);
    EXPECT_FALSE(c.SendLine("x"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, 3);
    EXPECT_EQ(log[0].value, ENOTCONN);
    EXPECT_EQ(log[1].value, ENOTCONN);
}

TEST(Socket, RefusedConnectionIsReportedOnce) {
    int port;
    {
        scripted_server gone({});
        port = gone.port();
        gone.wait_done();
    }
    std::vector<report> log;
    plain_client c(port, "127.0.0.1");
    c.callback = recorder(log);
    EXPECT_FALSE(c.Connect());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, 3);
    EXPECT_EQ(log[0].value, ECONNREFUSED);
}

TEST(Socket, DrainWithoutPendingDataWaitsTheDrainTimeAndLeavesTheBufferEmpty) {
    reply silent;
    silent.silent = true;
    scripted_server server({{silent}});
    plain_client c(server.port(), "127.0.0.1");
    c.drain_wait = 300;
    ASSERT_TRUE(c.Connect());
    ASSERT_TRUE(c.SendLine("GET / HTTP/1.1\r\n"));
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(c.Drain());
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_GE(ms.count(), 250);
    EXPECT_EQ(c.buffer.count(), 0u);
}

TEST(Socket, DrainThrowsAwayTheRestAndTellsWhenTheBufferFilledUp) {
    scripted_server server({{reply{std::string(100, 'a')}, reply{std::string(50000, 'b')}}});
    plain_client c(server.port(), "127.0.0.1");
    c.drain_wait = 300;
    ASSERT_TRUE(c.Connect());
    ASSERT_TRUE(c.SendLine("GET / HTTP/1.1\r\n"));
    EXPECT_TRUE(c.Drain());
    EXPECT_EQ(c.buffer.count(), 0u);
    ASSERT_TRUE(c.SendLine("GET / HTTP/1.1\r\n"));
    EXPECT_FALSE(c.Drain());   // more than the buffer holds was waiting
}

TEST(Socket, PeerCloseCountsAsReadableAndReceivesNothing) {
    scripted_server server({{nettest::close_with("")}});
    plain_client c(server.port(), "127.0.0.1");
    ASSERT_TRUE(c.Connect());
    ASSERT_TRUE(c.SendLine("GET / HTTP/1.1\r\n"));
    EXPECT_TRUE(c.WaitReadable(2000));
    char buf[8];
    EXPECT_EQ(c.Receive(buf, sizeof buf), 0u);
}

TEST(Socket, NonZeroCallbackAnswerCancels) {
    struct cancelling : plain_client {
        using plain_client::plain_client;
        void Cancel() override { ++cancels; }
        int cancels = 0;
    };
    reply silent;
    silent.silent = true;
    scripted_server server({{silent}});
    std::vector<report> log;
    cancelling c(server.port(), "127.0.0.1");
    c.callback = recorder(log, 4);
    ASSERT_TRUE(c.Connect());
    EXPECT_TRUE(c.SendLine("GET / HTTP/1.1\r\n"));
    EXPECT_EQ(c.cancels, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "GET / HTTP/1.1\r\n\r\n");

    std::atomic<int> flag{0};
    c.cancel = &flag;
    EXPECT_FALSE(c.IsCancelled());
    flag = 1;
    EXPECT_TRUE(c.IsCancelled());
    EXPECT_EQ(c.cancels, 2);
}

}  // namespace
