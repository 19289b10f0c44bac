#include "shell/course_service.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/base/utf8.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "net/http_download.h"
#include "net/inet_connection.h"
#include "shell/app_settings.h"
#include "shell/fixed_lists.h"
#include "shell/rate_line.h"

#ifndef TB_COURSE_SITE
#define TB_COURSE_SITE "https://www.cbr.ru"
#endif

namespace tb {

namespace {

std::string& site_value() {
    static std::string site = TB_COURSE_SITE;
    return site;
}

std::string ascii_lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string read_whole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string replace_all(std::string s, char from, char to) {
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

// The feed's value: every ",", ".", "/" and "\" becomes the decimal
// separator, then only digits, signs and the separator stay.
std::string clean_value(const std::string& text) {
    const char sep = formats().decimal_separator;
    std::string out;
    for (char c : text) {
        if (c == ',' || c == '.' || c == '/' || c == '\\') c = sep;
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == sep) out.push_back(c);
    }
    return out;
}

// The text after the tag up to the next "<", searched in [from, limit).
bool tag_text(const std::string& text, const std::string& lower, const std::string& tag, std::size_t from,
              std::size_t limit, std::string& out) {
    const std::size_t at = lower.find(tag, from);
    if (at == std::string::npos || at >= limit) return false;
    const std::size_t start = at + tag.size();
    const std::size_t end = text.find('<', start);
    out = text.substr(start, (end == std::string::npos ? text.size() : end) - start);
    return true;
}

// The items of the currency's line; false when the feed lacks a piece of it.
bool find_course_line(const std::string& text, const std::string& code, rate_line_parts& parts) {
    const std::string lower = ascii_lower(text);
    const std::string date_tag = "<valcurs date=\"";
    const std::size_t date_at = lower.find(date_tag);
    if (date_at == std::string::npos) return false;
    const std::size_t date_start = date_at + date_tag.size();
    const std::size_t date_end = text.find('"', date_start);
    if (date_end == std::string::npos) return false;
    const std::string date = text.substr(date_start, date_end - date_start);

    const std::size_t code_at = lower.find("<charcode>" + ascii_lower(code) + "</charcode>", date_start);
    if (code_at == std::string::npos) return false;
    const std::size_t valute_end = lower.find("</valute>", code_at);
    if (valute_end == std::string::npos) return false;
    std::string nominal, name, value;
    if (!tag_text(text, lower, "<nominal>", code_at, valute_end, nominal) ||
        !tag_text(text, lower, "<name>", code_at, valute_end, name) ||
        !tag_text(text, lower, "<value>", code_at, valute_end, value))
        return false;
    parts = {replace_all(date, '/', formats().date_separator), nominal, utf8::from_cp1251(name), clean_value(value)};
    return true;
}

[[noreturn]] void raise_wrong_data(const std::string& code) {
    raise_error("Получены неверные данные о курсе валюты \"" + code + "\".  ");
}

// The nominal and value of a line must make a price: a whole nominal above
// 0 and a finite value above 0.
void check_course_line(const std::string& line, const std::string& code) {
    const rate_line_parts parts = split_rate_line(line);
    int nominal = 0;
    double value = 0;
    if (!try_str_to_int(parts.nominal, nominal) || nominal <= 0 || !try_str_to_float(parts.value, value) ||
        !std::isfinite(value) || value <= 0)
        raise_wrong_data(code);
}

double unit_price(const std::string& line) {
    const rate_line_parts parts = split_rate_line(line);
    return str_to_float(parts.value) / str_to_float(parts.nominal);
}

// Removes the file when the scope ends, however it ends.
struct file_remover {
    std::string path;
    ~file_remover() { ::unlink(path.c_str()); }
};

bool listed_server(const std::string& sign) {
    TMemoTableX& servers = rate_sources();
    for (int i = 0; i < servers.count(); ++i)
        if (servers.get_item(i)->gettextbyname("server_sign") == sign) return true;
    return false;
}

}  // namespace

const std::string& course_site() { return site_value(); }
void set_course_site(const std::string& site) { site_value() = site; }

std::string course_request_url(const std::string& date_text) {
    return course_site() + "/scripts/XML_daily.asp?date_req=" + replace_all(date_text, '.', '/');
}

std::string course_progress_caption(const std::string& date_text) {
    return " Получение курсов валют на " + date_to_str(std::floor(str_to_datetime(date_text))) + "...";
}

std::string course_file_path() { return get_tempdir() + "courses.txt"; }

void CheckCoursePair(const std::string& from, const std::string& to) {
    if (utf8::iequals(from, to)) raise_error("Валюты совпадают. Укажите разные валюты.  ");
    const std::string& server = app_settings().CourseServer;
    if (server == "null" || !listed_server(server))
        raise_error("Не определен сервер для получения курсов валют.  ");
}

bool DownloadCourseFile(const std::string& date_text, const std::string& file) {
    const t_registry& s = app_settings();
    int port = 80;
    if (!try_str_to_int(s.ProxyPort, port)) port = 80;
    const std::string day = date_to_str(std::floor(str_to_datetime(date_text)));
    // A planted link or an old file under the name never receives the feed.
    ::unlink(file.c_str());
    std::string error;
    auto progress = [&error](int kind, std::int64_t value, std::int64_t size, const std::string& text,
                             std::uintptr_t) {
        if (kind == 2 || kind == 3) {
            error = text;
        } else if (kind == 1) {
            set_progress_range(int(value));
            set_progress_pos(int(size));
        }
        return 0;
    };
    show_progress_text(course_progress_caption(day));
    bool ok = false;
    try {
        ok = http_download(course_request_url(day), file, s.ProxyServer, s.ProxyUser, s.ProxyPassword, port,
                           progress, 0, nullptr, 0);
    } catch (...) {
        ::unlink(file.c_str());
        hide_progress();
        throw;
    }
    if (!ok) {
        ::unlink(file.c_str());
        raise_error(error);   // closes the progress level
    }
    hide_progress();
    return true;
}

bool LoadCourseFile(const std::string& date_text, const std::string& file) {
    const t_registry& s = app_settings();
    const bool connected = inet_connect(s.InternetConnect, s.AutoConnect == "1");
    struct hang_up {
        bool connected;
        ~hang_up() {
            try {
                if (connected && app_settings().RasHandUp == "1") inet_disconnect();
            } catch (const std::exception&) {
                // A count already given back: nothing left to hang up.
            }
        }
    } guard{connected};
    if (s.CourseServer != "cbr") return false;
    return DownloadCourseFile(date_text, file);
}

void ReadCourseLine(const std::string& file, const std::string& code, std::string& line) {
    line.clear();
    rate_line_parts parts;
    if (!find_course_line(read_whole(file), code, parts))
        raise_error("Нет информации о курсе для валюты \"" + code + "\" на заданную дату.  ");
    if (!join_rate_line(parts, line)) raise_wrong_data(code);
    check_course_line(line, code);
}

void CalcCourseLine(const std::string& file, const std::string& from, const std::string& to,
                    std::string& line) {
    CheckCoursePair(from, to);
    line.clear();
    if (app_settings().CourseServer != "cbr") return;
    if (from == "RUB") return ReadCourseLine(file, to, line);
    if (to == "RUB") return ReadCourseLine(file, from, line);
    std::string from_line, to_line;
    ReadCourseLine(file, from, from_line);
    ReadCourseLine(file, to, to_line);
    const double rate = unit_price(to_line) / unit_price(from_line);
    int nominal = 1;
    while (nominal < 10000 && rate * nominal < 1) nominal *= 10;
    // Never a rate of 0: too small to show even for 10000 units.
    if (!rate_shown(rate * nominal)) raise_wrong_data(to);
    const rate_line_parts parts = split_rate_line(to_line);
    line = parts.date + "|" + std::to_string(nominal) + "|" + parts.nominal + "|" + format_rate(rate * nominal);
}

void RequestCourse(const std::string& from, const std::string& to, const std::string& date_text,
                   std::string& line) {
    CheckCoursePair(from, to);
    line.clear();
    file_remover remover{course_file_path()};
    if (LoadCourseFile(date_text, remover.path)) CalcCourseLine(remover.path, from, to, line);
}

}  // namespace tb
