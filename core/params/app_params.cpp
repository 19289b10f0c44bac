#include "core/params/app_params.h"

#include <fstream>
#include <iterator>

#include "core/base/file_helpers.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/special_folders.h"
#include "core/base/system_helpers.h"
#include "core/base/time_helpers.h"
#include "core/base/utf8.h"

namespace tb {

namespace {

// The file with its extension (of the name part) replaced, or added when it
// has none.
std::string change_ext(const std::string& file, std::string_view ext) {
    std::string old = extract_ext(file);
    return file.substr(0, file.size() - old.size()) + std::string(ext);
}

std::string name_without_ext(const std::string& file) {
    std::string name = extract_name(file);
    return name.substr(0, name.size() - extract_ext(name).size());
}

std::string arg(const app_environment& env, std::size_t i) {
    return i < env.args.size() ? env.args[i] : std::string();
}

std::vector<std::string> process_args() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.emplace_back(all, start, end - start);
        start = end + 1;
    }
    if (!args.empty()) args.erase(args.begin());   // the program itself
    return args;
}

// The not-found error of the parameter list, exactly as the list words it.
[[noreturn]] void raise_not_found(std::string_view id) {
    TParam empty;
    empty.getvalue(id);
    raise_error("Не найден параметр \"" + std::string(id) + "\"");   // not reached
}

}  // namespace

std::string default_charset_text(bool russian) {
    return russian ? "(204) RUSSIAN_CHARSET" : "(1) DEFAULT_CHARSET";
}

app_environment current_environment() {
    app_environment env;
    env.program_file = program_file();
    env.args = process_args();
    env.today = today();
    env.computer_name = get_computername();
    env.default_charset = default_charset_text(lang_russian());
    return env;
}

void fill_app_params(TParam& params, const app_environment& env) {
    const std::string& exe = env.program_file;
    const std::string program_dir = extract_path(exe);
    std::string compiled;
    if (tdatetime t = get_filetime(exe); t != 0) compiled = datetime_to_str(t);

    struct item {
        const char* id;
        std::string value;
        const char* type;
        const char* caption;
    };
    const item items[] = {
        {"program exename", utf8::upper(name_without_ext(exe)), "", "Имя программы"},
        {"news_file", change_ext(exe, ".new"), "", ""},
        {"prog exeversion", "0", "", "Версия программы"},
        {"prog oldversion", "0", "", ""},
        {"prog baseversion", "", "", "Версия программы в базе данных"},
        {"prog dbgversion", "12", "", "Релиз версии программы"},
        {"compiler date", compiled, "", "Дата компиляции программы"},
        {"server version", "", "", "Версия сервера базы данных"},
        {"server name", "", "", "Путь к базе данных"},
        {"db_dialect", "", "", "Диалект sql"},
        {"db_pagesize", "", "", "Размер страницы базы данных"},
        {"metadata basever", "", "", "Необходимая версия метаданных"},
        {"metadata version", "", "", "Версия метаданных"},
        {"server place name", "", "", "Тип базы данных"},
        {"gdb id", "null", "n", "Идентификатор базы данных"},
        {"gdb name", "", "n", "Имя базы данных"},
        {"date_1", "01.01.2006", "", ""},
        {"date_2", date_to_str(env.today), "", ""},
        {"dlist_1", "cm", "", ""},
        {"dlist_2", "cd", "", ""},
        {"grid link", boln_text[false], "boln", "Использовать ссылки в таблицах"},
        {"grid hint", boln_text[true], "boln", "Использовать подсказки для длинных строк"},
        {"group_np", "A", "", ""},
        {"number copy", "1", "", ""},
        {"firm id", "", "n", "Идентификатор фирмы"},
        {"firm name", "", "n", "Фирма"},
        {"sklad id", "", "n", "Идентификатор основного склада"},
        {"sklad id all", "", "", ""},
        {"sklad name", "", "n", "Основной склад"},
        {"day_updmo", "", "n", "Дней на изменение накладной"},
        {"day_updop", "", "n", "Дней на изменение оплаты"},
        {"day_upddo", "", "n", "Дней на закрепление оплат и накладных"},
        {"last balance", "01.01.9000", "n", "Дата последнего баланса"},
        {"program_dir", program_dir, "", ""},
        {"help_dir", program_dir + "help/", "", ""},
        {"program cmdline", exe + " " + arg(env, 0) + " " + arg(env, 1) + " " + arg(env, 2), "", ""},
        {"mashname", env.computer_name, "", ""},
        {"error dir", program_dir + "errors/", "", ""},
        {"temp dir", program_dir + "temp/", "", ""},
        {"res dir", program_dir + "res/", "", ""},
        {"program id", "0", "", ""},
        {"nds_values", "10,18,20", "", ""},
        {"nds_access", "10,18", "", ""},
        {"rate_goldgroup", "K", "", ""},
        {"rate_silvergroup", "L", "", ""},
        {"people id", "null", "n", "Идентификатор пользователя"},
        {"people_name", "null", "", ""},
        {"people_fio", "null", "n", "Пользователь"},
        {"people_sklad_id", "null", "", ""},
        {"profile defs", change_ext(exe, ".ini"), "", ""},
        {"profile user", "", "", ""},
        {"default_charset", env.default_charset, "", "Набор символов по умолчанию в системе"},
    };
    for (const item& it : items) {
        params.setvalue(it.id, it.value);
        params.setname(it.id, it.caption);
        params.settype(it.id, it.type);
    }
}

TParam& app_params() {
    static const std::unique_ptr<TParam> store = [] {
        auto params = std::make_unique<TParam>();
        fill_app_params(*params, current_environment());
        return params;
    }();
    return *store;
}

bool always_hidden(std::string_view id) { return utf8::iequals(id, "server password"); }

void set_param(std::string_view id, std::string_view value) {
    TParam& params = app_params();
    bool hidden = always_hidden(id) || (params.exists(id) && params.gethidden(id));
    params.setvalue(id, value);
    if (hidden) params.sethidden(id, true);
}

std::string get_param(std::string_view id) {
    const TParam& params = app_params();
    if (params.exists(id) && params.gethidden(id)) raise_not_found(id);
    return params.getvalue(id);
}

void set_hidden_param(std::string_view id, std::string_view value) {
    TParam& params = app_params();
    params.setvalue(id, value);
    params.sethidden(id, true);
}

std::string get_hidden_param(std::string_view id) { return app_params().getvalue(id); }

std::unique_ptr<TParam> visible_params(const TParam& params) {
    auto copy = std::make_unique<TParam>();
    const TMemoTableX& table = params.table();
    for (int i = 0; i < table.count(); ++i) {
        const TMemoRecdX* r = table.get_item(i);
        if (!r || !r->visible) continue;
        std::string id = r->gettext(TParam::fi_id);
        copy->setvalue(id, r->gettext(TParam::fi_value));
        if (!r->isnull(TParam::fi_name)) copy->setname(id, r->gettext(TParam::fi_name));
        if (!r->isnull(TParam::fi_type)) copy->settype(id, r->gettext(TParam::fi_type));
    }
    return copy;
}

}  // namespace tb
