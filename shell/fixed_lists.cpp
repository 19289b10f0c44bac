#include "shell/fixed_lists.h"

#include <memory>

#include "core/db/memo_facade.h"
#include "net/inet_connection.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

using rows = std::vector<std::vector<std::string>>;

void fill(TMemoTableX& t, const std::vector<std::pair<const char*, t_fieldtype>>& fields, const rows& values) {
    for (const auto& [name, type] : fields) t.addfield(name, type, type == ftIntg ? 0 : 255);
    for (const auto& row : values) t.appendvalues(row);
    t.acceptchanges();
}

struct fixed_lists {
    TMemoTableX event_levels, address_types, countries, nominals, precisions, note_colours, address_groups,
        rate_sources, start_lists, calc_choices, inet_kinds_list;
    TParam event_level_names;

    fixed_lists() {
        const rows levels = {{"0", "Низкая"}, {"1", "Средняя"}, {"2", "Высокая"}};
        fill(event_levels, {{"event_level", ftIntg}, {"level_name", ftChar}}, levels);
        for (const auto& row : levels) event_level_names.setvalue(row[0], row[1]);

        fill(nominals, {{"number", ftIntg}}, {{"1"}, {"10"}, {"100"}, {"1000"}, {"10000"}});
        fill(precisions, {{"pres_name", ftChar}, {"pres_number", ftIntg}},
             {{"Два знака", "2"}, {"Четыре знака", "4"}});
        fill(note_colours, {{"attr_name", ftChar}, {"attr_value", ftChar}, {"res_name", ftChar}},
             {{"Белый", "W", "note_attr_w"},
              {"Красный", "R", "note_attr_r"},
              {"Зеленый", "G", "note_attr_g"},
              {"Синий", "B", "note_attr_b"},
              {"Желтый", "Y", "note_attr_y"}});
        fill(address_groups, {{"group_name", ftChar}, {"group_value", ftChar}},
             {{"Телефон", "P"}, {"Адрес", "A"}, {"Эл.почта", "M"}, {"Документы", "D"}});
        fill(rate_sources, {{"course_name", ftChar}, {"server_sign", ftChar}, {"server_info", ftChar}},
             {{"Нет", "null",
               "Сервер для получения курсов валют не определен.\rВы не сможете получать курсы валют из интернет."},
              {"Центральный Банк России", "cbr",
               "Сервер Центрального Банка России (ЦБР).\rДает возможность получать курсы валют в базовой валюте RUB."},
              {"Другой", "oth", "Другие серверы курсов валют пока не поддерживаются."}});
        fill(start_lists, {{"open_name", ftChar}, {"open_sign", ftChar}},
             {{"Ничего", ""},
              {"Приход", "into"},
              {"Расход", "outs"},
              {"Кредиты", "cred"},
              {"Обмен валюты", "exch"},
              {"Контакты", "cont"},
              {"События", "even"},
              {"Заметки", "note"},
              {"Коллекции", "file"}});
        fill(calc_choices, {{"calc_name", ftChar}, {"calc_sign", ftChar}},
             {{"Спросить", "ask"}, {"Всегда", "always"}, {"Никогда", "never"}});
        rows kinds;
        for (const inet_kind& k : inet_kinds) kinds.push_back({k.id, k.name});
        fill(inet_kinds_list, {{"inet_id", ftChar}, {"inet_name", ftChar}}, kinds);
    }
};

fixed_lists& lists() {
    static fixed_lists l;
    return l;
}

std::vector<atom_choice> read_choices(const std::string& select, const char* key_field,
                                      const std::vector<const char*>& caption_fields) {
    auto table = std::make_unique<TMemoTableX>();
    memo_open(table.get(), select, false);
    std::vector<atom_choice> choices;
    for (int i = 0; i < table->count(); ++i) {
        const TMemoRecdX* r = table->get_item(i);
        atom_choice c;
        for (const char* f : caption_fields) {
            if (!c.caption.empty()) c.caption += ' ';
            c.caption += r->gettextbyname(f);
        }
        c.key = r->gettextbyname(key_field);
        choices.push_back(std::move(c));
    }
    return choices;
}

// Contacts the logged-in user may see (active, no system rows, not private
// to another writer), and the user's own contact.
std::string contacts_select(const std::string& restriction) {
    const std::string user = people_id_sql();
    return "select cont_id, cont_name from contacts where (" + restriction +
           "cont_active='Y' and cont_flag<>'S' and (cont_flag<>'P' or cont_writer=" + user +
           ")) or cont_id=" + user + " order by cont_name";
}

}  // namespace

TMemoTableX& event_levels() { return lists().event_levels; }
TParam& event_level_names() { return lists().event_level_names; }
TMemoTableX& address_types() { return lists().address_types; }
TMemoTableX& countries() { return lists().countries; }
TMemoTableX& nominals() { return lists().nominals; }
TMemoTableX& precisions() { return lists().precisions; }
TMemoTableX& note_colours() { return lists().note_colours; }
TMemoTableX& address_groups() { return lists().address_groups; }
TMemoTableX& rate_sources() { return lists().rate_sources; }
TMemoTableX& start_lists() { return lists().start_lists; }
TMemoTableX& calc_choices() { return lists().calc_choices; }
TMemoTableX& inet_connect_kinds() { return lists().inet_kinds_list; }

void create_fixed_lists() { lists(); }

std::string GetAddrGroupName(const std::string& code) {
    TMemoTableX& groups = address_groups();
    const int index = groups.find({"group_value"}, {code});
    return groups.get_item(index)->gettextbyname("group_name");
}

std::vector<atom_choice> group_choices() {
    return read_choices("select * from groups where group_name<>'' order by group_char", "group_char",
                        {"group_char", "group_name"});
}

std::vector<atom_choice> class_choices() {
    return read_choices("select * from klasses where klass_type=2 order by klass_name", "klass_id", {"klass_name"});
}

std::vector<atom_choice> contact_choices() { return read_choices(contacts_select(""), "cont_id", {"cont_name"}); }

std::vector<atom_choice> account_owner_choices() {
    return read_choices(contacts_select("cont_id in (select cont_id from sklads) and "), "cont_id", {"cont_name"});
}

}  // namespace tb
