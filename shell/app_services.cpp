#include "shell/app_services.h"

#include <cmath>
#include <memory>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/base/utf8.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "shell/app_settings.h"
#include "shell/fixed_lists.h"
#include "shell/rights.h"
#include "shell/server_calls.h"

namespace tb {

const char* const balance_rule_text =
    "Дата документа меньше даты последнего баланса.\r\r"
    "Вы не можете добавить, изменить или удалить документ, дата которого меньше даты последнего баланса.  \r"
    "Измените дату последнего баланса и повторите операцию.";

namespace {

bool after_last_balance(const std::string& text) {
    if (text == "null") return true;
    return std::floor(str_to_datetime(text)) > app_settings().LastBalance;
}

// The widths of the history columns, in characters.
constexpr std::size_t kHistoryPc = 255;
constexpr std::size_t kHistoryComment = 1024;

}  // namespace

bool CheckBalanceDates(const std::string& date_a, const std::string& date_b) {
    const bool a = after_last_balance(date_a);
    const bool b = after_last_balance(date_b);
    return a && b;
}

void RequireBalanceDates(const std::string& date_a, const std::string& date_b) {
    if (!CheckBalanceDates(date_a, date_b)) RaiseBalanceRule(balance_rule_text);
}

void GetContactAge(const std::string& default_text, bool& near, std::string& age, tdatetime birthday) {
    GetContactAge(default_text, near, age, birthday, today());
}

void GetContactAge(const std::string& default_text, bool& near, std::string& age, tdatetime birthday,
                   tdatetime today) {
    near = false;
    // The year of the day that lies N days after day 0 (30.12.1899), less
    // 1900: the age turns over close to the birthday itself.
    const double days = today - birthday;
    int year, month, day;
    decode_date(days, year, month, day);
    const int years = year - 1900;
    age = years >= 1 && years <= 199 ? std::to_string(years) : default_text;

    int ty, tm, td, by, bm, bd;
    decode_date(today, ty, tm, td);
    decode_date(birthday, by, bm, bd);
    near = tm == bm && std::abs(td - bd) < 2;
}

void GetBaseCurrency(bool raise_flag, std::string& currency_id) {
    auto table = std::make_unique<TMemoTableX>();
    memo_open_max(table.get(), "select curr_id from currency where curr_flag='Y'", 2);
    const int rows = table->count();
    std::string id = rows == 1 ? table->get_item(0)->gettext(0) : std::string("null");
    table.reset();
    if (rows != 1 && raise_flag) {
        if (rows == 0)
            show_warning("Не определена основная валюта.\r\r"
                         "Необходимо определить основную валюту в справочнике валют.  \r");
        else
            show_warning("Найдено несколько валют определенных как основная.\r\r"
                         "Необходимо определить только одну основную валюту в справочнике валют.  \r");
        throw e_abort();
    }
    currency_id = id;
    set_param("currency default", id);
}

void LoadAddrTypes(bool force) {
    TMemoTableX& list = address_types();
    if (!force && list.fieldcount() > 0) return;
    memo_open(&list, "select * from addrtypes order by adtp_order", false);
}

void LoadCountries(bool force) {
    TMemoTableX& list = countries();
    if (!force && list.fieldcount() > 0) return;
    memo_open(&list, "select * from country order by country_name", false);
    list.insert(0)->settextbyname("country_name", "(Нет)");
    list.acceptchanges();
}

void AddHistory(int code, const std::string& comment) {
    const std::optional<int> user = people_id_number();
    if (!user) return;
    // Bound values: comments carry names and file names as they were typed.
    memo_exec(
        "insert into history(history_id,history_date,history_pc,cont_id,history_code,history_comment)"
        "values(null,null,?,?,?,?)",
        {sql_param::of_text(utf8::cut(get_mashname(), kHistoryPc)), sql_param::of_text(std::to_string(*user)),
         sql_param::of_text(std::to_string(code)), sql_param::of_text(utf8::cut(comment, kHistoryComment))});
}

void ExecWithStatus(const std::string& statement) {
    step_progress();
    memo_exec(statement);
}

}  // namespace tb
