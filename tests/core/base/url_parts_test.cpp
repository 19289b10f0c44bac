#include "core/base/url_parts.h"

#include <gtest/gtest.h>

namespace {

using namespace tb;

TEST(UrlParts, SchemeHostFolderAndFile) {
    struct {
        const char* url;
        const char* host;
        const char* file;
        const char* path;
        const char* base;
    } cases[] = {
        {"http://www.cbr.ru/a/b.xml", "www.cbr.ru", "b.xml", "/a/b.xml", "http://www.cbr.ru/a"},
        {"http://www.cbr.ru/scripts/XML_daily.asp", "www.cbr.ru", "XML_daily.asp", "/scripts/XML_daily.asp",
         "http://www.cbr.ru/scripts"},
        {"host/b.xml", "host", "b.xml", "/b.xml", "host"},
        {"http://host", "host", "", "", "http://host"},
        {"http://host/", "host", "", "/", "http://host/"},
        {"http://host//a///b.xml", "host", "b.xml", "//a///b.xml", "http://host//a//"},
        {"b.xml", "", "b.xml", "b.xml", ""},                 // a lone file name
        {"http://www.cbr.ru", "", "www.cbr.ru", "www.cbr.ru", "http://"},
        {"www.cbr.ru/", "www.cbr.ru", "", "/", "www.cbr.ru/"},
        {".profile", ".profile", "", "", ".profile"},         // the dot must come later
        {"", "", "", "", ""},
        {"http://хост.рф/папка/файл.txt", "хост.рф", "файл.txt", "/папка/файл.txt", "http://хост.рф/папка"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(url_host(c.url), c.host) << c.url;
        EXPECT_EQ(url_file(c.url), c.file) << c.url;
        EXPECT_EQ(url_path(c.url), c.path) << c.url;
        EXPECT_EQ(url_base(c.url), c.base) << c.url;
    }
}

}  // namespace
