#include "shell/rights.h"

#include <memory>
#include <utility>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

std::unique_ptr<TMemoTableX>& rights_table() {
    static std::unique_ptr<TMemoTableX> table;
    return table;
}

// The refusal texts of the guarded actions.
const std::pair<int, const char*> kRefusals[] = {
    {2, "Вы не можете редактировать справочник контактов.  "},
    {3, "Вы не можете редактировать справочник валют.  "},
    {4, "Вы не можете редактировать справочник стран.  "},
    {5, "Вы не можете редактировать справочник счетов.  "},
    {6, "Вы не можете редактировать справочник курсов валют.  "},
    {7, "Вы не можете редактировать справочник типов адресов.  "},
    {8, "Вы не можете редактировать справочник типов событий.  "},
    {9, "Вы не можете редактировать справочник классов.  "},
    {10, "Вы не можете редактировать справочник групп товаров.  "},
    {11, "Вы не можете редактировать справочник товаров.  "},
    {12, "Вы не можете редактировать справочник видов прихода.  "},
    {13, "Вы не можете редактировать справочник целей кредита.  "},
    {96, "Вы не можете просматривать журнал.  "},
    {97, "У Вас нет прав на изменение логотипа.  "},
    {98, "Вы не можете выполнять резервное копирование базы данных.  "},
    {99, "Вы не можете выполнять очистку базы.  "},
    {100, "Вы не можете изменить свой пароль.  "},
    {101, "Вы не можете менять пароли других контактов.  "},
    {102, "Вы не можете импортировать контакты.  "},
    {103, "Вы не можете редактировать справочник схем.  "},
    {104, "Вы не можете назначать действия для схемы.  "},
    {105, "Вы не можете назначать схемы администрирования.  "},
    {1000, "Вы не можете просматривать заметки.  "},
    {1001, "Вы не можете редактировать заметки.  "},
    {1002, "Вы не можете редактировать заметки других пользователей.  "},
    {1004, "Вы не можете просматривать коллекции.  "},
    {1005, "Вы не можете редактировать коллекции.  "},
    {1006, "Вы не можете редактировать коллекции других пользователей.  "},
    {1008, "Вы не можете просматривать расход.  "},
    {1009, "Вы не можете редактировать расход.  "},
    {1010, "Вы не можете редактировать расход других пользователей.  "},
    {1013, "Вы не можете просматривать приход.  "},
    {1014, "Вы не можете редактировать приход.  "},
    {1015, "Вы не можете редактировать приход других пользователей.  "},
    {1018, "Вы не можете просматривать перемещение.  "},
    {1019, "Вы не можете редактировать перемещение.  "},
    {1020, "Вы не можете редактировать перемещение других пользователей.  "},
    {1023, "Вы не можете просматривать обмен валют.  "},
    {1024, "Вы не можете редактировать обмен валют.  "},
    {1025, "Вы не можете редактировать обмен валют других пользователей.  "},
    {1029, "Вы не можете просматривать кредиты.  "},
    {1030, "Вы не можете редактировать кредиты.  "},
    {1031, "Вы не можете редактировать кредиты других пользователей.  "},
    {1035, "Вы не можете просматривать события.  "},
    {1036, "Вы не можете редактировать события.  "},
    {1037, "Вы не можете редактировать события других пользователей.  "},
    {1040, "Вы не можете просматривать начальные остатки.  "},
    {1041, "Вы не можете редактировать начальные остатки.  "},
    {1042, "Вы не можете редактировать начальные остатки других пользователей.  "},
};

constexpr const char* kReportRefusal = "Вы не можете просматривать этот отчет.  ";

}  // namespace

bool LoadRights() {
    // The user's id goes into the statement only as a number the program holds.
    const std::string user = people_id_sql();
    const std::string select =
        "select c.ctrl_id, d.dsh_flag, c.ctrl_name, r.cont_id, s.sch_name "
        "from controls c "
        "left join detailschema d on d.ctrl_id=c.ctrl_id "
        "left join schemes s on s.sch_id=d.sch_id "
        "left join rights r on r.sch_id=s.sch_id and r.cont_id=" + user + " and r.righ_until>='now' "
        "order by c.ctrl_id, r.cont_id desc nulls last, d.dsh_flag desc";
    auto table = std::make_unique<TMemoTableX>();
    memo_open(table.get(), select, false);
    const int fi_flag = table->fieldindex("dsh_flag");
    const int fi_cont = table->fieldindex("cont_id");
    const int fi_sch = table->fieldindex("sch_name");
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        if (!r->isnull(fi_cont)) continue;
        r->settext(fi_flag, "0");
        r->settext(fi_sch, "");
    }
    table->acceptchanges();
    rights_table() = std::move(table);
    return true;
}

bool FreeRights() {
    rights_table().reset();
    return true;
}

int GetRightFlag(int action) {
    const TMemoTableX* table = rights_table().get();
    if (!table) return 1;
    const int fi_ctrl = table->fieldindex("ctrl_id");
    const int fi_flag = table->fieldindex("dsh_flag");
    if (fi_ctrl < 0 || fi_flag < 0) return 1;
    for (int i = 0; i < table->count(); ++i) {
        const TMemoRecdX* r = table->get_item(i);
        if (r->isnull(fi_ctrl) || r->getint(fi_ctrl) != action) continue;
        int flag;
        return try_str_to_int(r->gettext(fi_flag), flag) ? flag : 0;
    }
    return 1;
}

void RequireRight(int action, const std::string& text) {
    if (GetRightFlag(action) != 2) RaiseNoAccess(text);
}

void RequireRight(int action) { RequireRight(action, right_refusal_text(action)); }

void ShowNoAccess(const std::string& text) { show_iconbox(" Права", text, "XNOACCESS"); }

void RaiseNoAccess(const std::string& text) {
    ShowNoAccess(text);
    throw e_abort();
}

void ShowBalanceRule(const std::string& text) { show_iconbox(" Правило", text, "XLASTBALANCE"); }

void RaiseBalanceRule(const std::string& text) {
    ShowBalanceRule(text);
    throw e_abort();
}

void AssignRightsTable(TMemoTableX& table) {
    if (rights_table()) table.assign(*rights_table());
}

std::string right_refusal_text(int action) {
    if (action >= 2000 && action <= 2006) return kReportRefusal;
    for (const auto& [number, text] : kRefusals)
        if (number == action) return text;
    return {};
}

}  // namespace tb
