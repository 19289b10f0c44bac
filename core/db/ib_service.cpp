#include "core/db/ib_service.h"

#include <cstring>
#include <sstream>

#include "core/base/lang.h"
#include "core/base/utf8.h"
#include "core/db/fbclient_binding.h"
#include "core/db/ib_base.h"
#include "core/db/isc_error.h"

namespace tb {

namespace {

isc_svc_handle g_stat_handle = 0;
isc_svc_handle g_backup_handle = 0;

std::string service_name(const std::string& server) {
    return server.empty() ? std::string("service_mgr") : server + ":service_mgr";
}

std::string attach_buffer(const std::string& user, const std::string& password) {
    if (user.size() > 255 || password.size() > 255)
        raise_isc_text(lang_russian() ? "Слишком длинное имя пользователя или пароль."
                                      : "The user name or password is too long.");
    std::string spb;
    spb.push_back(char(isc_spb_version));
    spb.push_back(char(isc_spb_current_version));
    spb.push_back(char(isc_spb_user_name));
    spb.push_back(static_cast<char>(user.size()));
    spb += user;
    spb.push_back(char(isc_spb_password));
    spb.push_back(static_cast<char>(password.size()));
    spb += password;
    return spb;
}

// A text item of a request with its 2-byte little-endian length.
void add_text(std::string& spb, char tag, const std::string& text) {
    if (text.size() > 0xFFFF)
        raise_isc_text(lang_russian() ? "Слишком длинный путь к файлу: " + text
                                      : "The file path is too long: " + text);
    spb.push_back(tag);
    spb.push_back(static_cast<char>(text.size() & 0xFF));
    spb.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    spb += text;
}

void add_int(std::string& spb, char tag, unsigned int value) {
    spb.push_back(tag);
    for (int i = 0; i < 4; ++i) spb.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void attach_service(ISC_STATUS* status, ISC_STATUS& result, const std::string& server,
                    const std::string& user, const std::string& password, isc_svc_handle& handle) {
    std::string name = service_name(server);
    std::string spb = attach_buffer(user, password);
    result = ibapi().isc_service_attach(status, static_cast<unsigned short>(name.size()), name.c_str(), &handle,
                                        static_cast<unsigned short>(spb.size()), spb.data());
    if (result) {
        handle = 0;
        raise_isc_error(status, "isc_service_attach");
    }
}

// One line of the service's output; false at the end of the output.
bool query_line(ISC_STATUS* status, ISC_STATUS& result, isc_svc_handle& handle, std::size_t answer_size,
                std::string& line) {
    std::string answer(answer_size, '\0');
    char item = isc_info_svc_line;
    result = ibapi().isc_service_query(status, &handle, nullptr, 0, nullptr, 1, &item,
                                       static_cast<unsigned short>(answer_size), answer.data());
    if (result) raise_isc_error(status, "isc_service_query");
    line.clear();
    if (answer[0] != isc_info_svc_line) return false;
    std::size_t length = static_cast<unsigned char>(answer[1]) | (static_cast<unsigned char>(answer[2]) << 8);
    if (length == 0) return false;
    if (3 + length > answer_size) length = answer_size - 3;
    line.assign(answer.data() + 3, length);
    return true;
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// The lower-cased "Attributes" line of a header report, empty when none.
std::string attributes_line(const std::string& lowered) {
    std::istringstream in(lowered);
    std::string line;
    while (std::getline(in, line, '\r')) {
        std::string t = trim(line);
        if (t.rfind("attributes", 0) == 0) return t;
    }
    return {};
}

}  // namespace

// --- statistics -----------------------------------------------------------

tibstat::~tibstat() {
    try {
        detach();
    } catch (...) {
    }
}

void tibstat::attach() {
    if (attached) return;
    attach_service(status, result, server, user_name, password, g_stat_handle);
    attached = true;
    eof = false;
}

void tibstat::start() {
    std::string spb;
    spb.push_back(char(isc_action_svc_db_stats));
    add_text(spb, char(isc_spb_dbname), database_file);
    add_int(spb, char(isc_spb_options), isc_spb_sts_hdr_pages);
    result = ibapi().isc_service_start(status, &g_stat_handle, nullptr, static_cast<unsigned short>(spb.size()),
                                       spb.data());
    if (result) raise_isc_error(status, "isc_service_start");
}

std::string tibstat::query() {
    std::string line;
    if (!query_line(status, result, g_stat_handle, 512, line)) eof = true;
    return line;
}

void tibstat::detach() {
    if (!attached) return;
    attached = false;
    eof = false;
    result = ibapi().isc_service_detach(status, &g_stat_handle);
    g_stat_handle = 0;
    if (result) raise_isc_error(status, "isc_service_detach");
}

void tibstat::run() {
    output.clear();
    try {
        attach();
    } catch (const std::exception& e) {
        output = e.what();
        throw;
    }
    try {
        start();
        while (!eof) output += query() + "\r";
    } catch (...) {
        // The flags are judged from what was read.
    }
    detach();
}

bool tibstat::stat_error() const { return utf8::lower(output).find("ошибка") != std::string::npos; }

bool tibstat::stat_shutdown() const {
    std::string attrs = attributes_line(utf8::lower(output));
    return attrs.find("shutdown") != std::string::npos || attrs.find("maintenance") != std::string::npos;
}

bool tibstat::stat_force() const {
    return attributes_line(utf8::lower(output)).find("force write") != std::string::npos;
}

bool tibstat::stat_checksum() const {
    // This engine's header report has no checksum line; the header page
    // information itself tells that the database was found.
    return utf8::lower(output).find("database header page information") != std::string::npos;
}

bool tibstat::stat_password() const {
    std::string s = utf8::lower(output);
    return s.find("password") != std::string::npos && s.find("isc_service_attach") != std::string::npos &&
           s.find("not defined") != std::string::npos;
}

// --- backup and restore ---------------------------------------------------

tibbackup::~tibbackup() {
    try {
        detach();
    } catch (...) {
    }
}

void tibbackup::attach() {
    if (attached) return;
    attach_service(status, result, server, user_name, password, g_backup_handle);
    attached = true;
}

void tibbackup::detach() {
    if (!attached) return;
    attached = false;
    result = ibapi().isc_service_detach(status, &g_backup_handle);
    g_backup_handle = 0;
    if (result) raise_isc_error(status, "isc_service_detach");
}

void tibbackup::start(bool backup) {
    std::string spb;
    if (backup) {
        spb.push_back(char(isc_action_svc_backup));
        add_text(spb, char(isc_spb_dbname), database_file);
        add_text(spb, char(isc_spb_bkp_file), backup_file);
        add_int(spb, char(isc_spb_options), isc_spb_bkp_no_garbage_collect);
    } else {
        spb.push_back(char(isc_action_svc_restore));
        add_text(spb, char(isc_spb_bkp_file), backup_file);
        add_text(spb, char(isc_spb_dbname), database_file);
        add_int(spb, char(isc_spb_options), replace ? isc_spb_res_create | isc_spb_res_replace : isc_spb_res_create);
        add_int(spb, char(isc_spb_res_page_size), static_cast<unsigned int>(page_size));
    }
    result = ibapi().isc_service_start(status, &g_backup_handle, nullptr, static_cast<unsigned short>(spb.size()),
                                       spb.data());
    if (result) raise_isc_error(status, "isc_service_start");
}

std::string tibbackup::query() {
    std::string line;
    query_line(status, result, g_backup_handle, 1024, line);
    return line;
}

void tibbackup::run(bool backup) {
    std::string lines;
    try {
        if (!attached) {
            attach();
            start(backup);
        }
        // Without the verbose option the service writes lines only when
        // something went wrong; the end of the output ends the request.
        std::string line;
        while (query_line(status, result, g_backup_handle, 1024, line)) {
            std::string t = trim(line);
            if (t.empty()) continue;
            if (!lines.empty()) lines += "\r";
            lines += t;
        }
    } catch (...) {
        try {
            detach();
        } catch (...) {
        }
        throw;
    }
    detach();
    if (!lines.empty()) throw e_isc_error(lines);
}

// --- facade ---------------------------------------------------------------

int memo_dbstate(const std::string& path, const std::string& password) {
    ensure_ibapi();
    tibstat stat;
    split_db_path(path, stat.server, stat.database_file);
    stat.password = password;
    try {
        stat.run();
    } catch (const e_isc_error&) {
        if (stat.stat_password()) return dbstate_password;
        throw;
    }
    int flags = 0;
    if (stat.stat_shutdown()) flags |= dbstate_shutdown;
    if (!stat.stat_force()) flags |= dbstate_noforce;
    if (!stat.stat_checksum()) flags |= dbstate_notfound;
    if (stat.stat_error()) flags |= dbstate_error;
    return flags;
}

void memo_backup(const std::string& path, const std::string& password, const std::string& backup_file) {
    ensure_ibapi();
    tibbackup b;
    split_db_path(path, b.server, b.database_file);
    b.password = password;
    b.backup_file = backup_file;
    b.backup();
}

void memo_restore(const std::string& server, const std::string& password, const std::string& backup_file,
                  const std::string& database_file, bool replace) {
    ensure_ibapi();
    tibbackup b;
    b.replace = replace;
    b.server = utf8::iequals(server, "localhost") ? std::string() : server;
    b.password = password;
    b.backup_file = backup_file;
    b.database_file = database_file;
    b.restore();
}

}  // namespace tb
