#include "app/main/metadata.h"

#include <fstream>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "shell/app_services.h"

namespace tb {

namespace {

// Two whole numbers joined by "."; anything else raises the conversion error.
void split_version(const std::string& v, int& major, int& minor) {
    const std::size_t dot = v.find('.');
    if (dot == std::string::npos) throw e_error("'" + v + "' is not a valid integer value");
    major = str_to_int(v.substr(0, dot));
    minor = str_to_int(v.substr(dot + 1));
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

int CompareVersion(const std::string& a, const std::string& b) {
    int a1, a2, b1, b2;
    split_version(a, a1, a2);
    split_version(b, b1, b2);
    if (a1 != b1) return a1 > b1 ? 1 : -1;
    if (a2 != b2) return a2 > b2 ? 1 : -1;
    return 0;
}

void ReadMetaVersion() {
    set_param("metadata version",
              memo_value("select cons_value from constants where upper(cons_sign)=upper('meta_version')"));
}

void WriteMetaVersion(const std::string& version) {
    ExecWithStatus("update constants set cons_value=" + sql_quote(version) +
                   " where upper(cons_sign)='META_VERSION'");
}

bool CheckMetadata() {
    ReadMetaVersion();
    const std::string version = get_param("metadata version");
    if (version == "null")
        halt_error(
            "Не найдена информация о версии метаданных в базе.  \rВозможно база данных разрушена.\r\r"
            "Программа будет закрыта.");
    const int order = CompareVersion(version, program_metadata_version);
    if (order > 0) {
        show_warning("Версия метаданных базы \"" + version + "\"  \r\r" +
                     "Данная версия программы не может работать с данной версией метаданных базы.  \r"
                     "Необходимо обновить версию программы.\r");
        return false;
    }
    if (order == 0) return true;
    if (!ask_question("Версия метаданных базы ниже чем версия поддерживаемая программой.  \r"
                      "Необходимо выполнить операцию изменения метаданных базы.\r\r"
                      "Все пользователи, которые в данный момент работают с программой должны ее закрыть.\r\r"
                      "Выполнить обновление метаданных базы сейчас?\r"))
        return false;
    return UpdateMetadata();
}

bool UpdateMetadata() {
    const std::string file = get_programdir() + metadata_script_name;
    std::ifstream in(file, std::ios::binary);
    if (!in) halt_error("Ошибка чтения файла обновления: " + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (in.bad()) halt_error("Ошибка чтения файла обновления: " + file);
    return UpdateMetadataLines(lines);
}

bool UpdateMetadataLines(const std::vector<std::string>& lines) {
    const std::string database = get_param("metadata version");
    bool in_block = false;   // lines before the first "#" belong to no block
    bool active = false;     // once a block runs, every later one runs too
    std::string version;
    std::string text;
    bool first_line = true;
    const std::size_t n = lines.size();
    // One imaginary "#" line after the last closes the last block.
    for (std::size_t i = 0; i <= n; ++i) {
        const bool opener = i == n || (!lines[i].empty() && lines[i][0] == '#');
        if (!opener) {
            if (in_block) {
                if (!first_line) text += "\r\n";
                text += lines[i];
                first_line = false;
            }
            continue;
        }
        if (in_block) {
            if (!active && !version.empty() && CompareVersion(database, version) < 0) active = true;
            if (active) RunMetaBlock(text, version, static_cast<int>(i));
        }
        if (i == n) break;
        std::string next = utf8::cut(trim(lines[i].substr(1)), 32);
        if (!next.empty() && CompareVersion(next, program_metadata_version) > 0) break;
        version = std::move(next);
        text.clear();
        first_line = true;
        in_block = true;
    }
    ReadMetaVersion();
    show_info("Обновление метаданных базы завершено.  ");
    return true;
}

void RunMetaBlock(const std::string& text, const std::string& version, int line) {
    if (text == "RECONNECT") {
        memo_reconnect();
        return;
    }
    memo_start();
    try {
        if (!trim(text).empty()) memo_exec(text);
        if (!version.empty()) WriteMetaVersion(version);
        memo_commit();
    } catch (...) {
        try {
            memo_rollback();
        } catch (...) {
        }
        show_error("Ошибка при обновлении метаданных базы.  \r\rСтрока: " + std::to_string(line));
        throw;
    }
}

}  // namespace tb
