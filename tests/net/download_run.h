#pragma once
// One download with its reports recorded, for the tests of the download
// client against the scripted servers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "net/http_download.h"
#include "scripted_server.h"

namespace nettest {

// Short waits: the behaviour is the same as with the real ones.
inline const tb::http_timeouts quick{1500, 1000, 1000, 100};

struct report {
    int kind;
    std::int64_t value;
    std::int64_t size;
    std::string text;
};

struct outcome {
    bool ok = false;
    std::vector<report> log;
    int count(int kind) const {
        int n = 0;
        for (const report& r : log) n += r.kind == kind;
        return n;
    }
    // The one failure report (kind 2 or 3).
    const report* failure() const {
        const report* f = nullptr;
        for (const report& r : log)
            if (r.kind == 2 || r.kind == 3) {
                EXPECT_EQ(f, nullptr) << "a second failure report: " << r.text;
                f = &r;
            }
        return f;
    }
    int error_code() const {
        const report* f = failure();
        return f ? int(f->value) : 0;
    }
    std::string error_text() const {
        const report* f = failure();
        return f ? f->text : std::string();
    }
};

struct download_args {
    std::string proxy_host;
    std::string proxy_user = "tbuser";
    std::string proxy_password = "s3cret";
    int port = 0;
    unsigned options = 0;
    int stop_kind = 0;                     // the callback answers 1 for this kind
    const std::atomic<int>* cancel = nullptr;
    tb::http_timeouts timeouts = quick;
};

inline outcome download(const std::string& url, const std::string& file, const download_args& a = {}) {
    outcome out;
    auto cb = [&out, &a](int kind, std::int64_t value, std::int64_t size, const std::string& text,
                         std::uintptr_t user) {
        EXPECT_EQ(user, 77u);
        out.log.push_back({kind, value, size, text});
        return kind == a.stop_kind ? 1 : 0;
    };
    out.ok = tb::http_download(url, file, a.proxy_host, a.proxy_user, a.proxy_password, a.port, cb,
                               77, a.cancel, a.options, a.timeouts);
    return out;
}

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A 206 answer with its Content-Range and the body.
inline std::string partial(const std::string& range, std::int64_t total, const std::string& body,
                           std::vector<std::string> more = {}) {
    more.insert(more.begin(), "Content-Range: bytes " + range + "/" + std::to_string(total));
    return answer("206 Partial Content", more, body);
}

}  // namespace nettest
