#include "reports/report_base.h"

#include "app/shell/rights.h"
#include "app/shell/server_calls.h"
#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"

namespace tb {

std::string MovingTypeName(int moving_type, bool outgoing, bool payment) {
    switch (moving_type) {
        case 1: return "Приход";
        case 2: return outgoing ? "Покупка" : "Продажа";
        case 3: return "Перемещение";
        case 4: return "Обмен валюты";
        case 5: return payment ? "Выплата по кредиту" : "Кредит";
        default: return "null";
    }
}

int see_others_action(int moving_type) {
    switch (moving_type) {
        case 1: return 1016;
        case 2: return 1011;
        case 3: return 1021;
        case 4: return 1026;
        case 5: return 1032;
        case 20: return 1043;
        default: return 0;
    }
}

bool see_others(int moving_type) {
    const int action = see_others_action(moving_type);
    return action != 0 && GetRightFlag(action) == 2;
}

std::string kind_terms(std::initializer_list<int> kinds) {
    std::string out;
    for (int kind : kinds)
        if (see_others(kind))
            out += " or (v.v_moving_type=" + std::to_string(kind) + " and v.v_moving_flag<>'P')";
    return out;
}

std::string single_kind_term(int moving_type, std::string_view alias) {
    if (!see_others(moving_type)) return {};
    return " or " + std::string(alias) + "moving_flag<>'P'";
}

std::string report_me() { return people_id_sql(); }

std::string report_date(const TParam& params, std::string_view id) {
    return date_to_str(str_to_date(params.getvalue(id)));
}

void keyed_merge(TMemoTableX& report, TMemoTableX& other, const merge_action& on_equal, const merge_skip& skip) {
    int i = 0, j = 0;
    const int n = report.count(), m = other.count();
    while (i < n && j < m) {
        TMemoRecdX* o = other.get_item(j);
        if (!o || (skip && skip(*o))) {
            ++j;
            continue;
        }
        TMemoRecdX* r = report.get_item(i);
        if (!r) {
            ++i;
            continue;
        }
        const int c = report.comparerecord(i, *o);
        if (c < 0) {
            ++i;
        } else if (c > 0) {
            ++j;
        } else {
            switch (on_equal(*r, *o)) {
                case merge_step::report: ++i; break;
                case merge_step::other: ++j; break;
                case merge_step::both:
                    ++i;
                    ++j;
                    break;
            }
        }
    }
}

void take_statement(TMemoTableX& target, const TMemoTableX& source) {
    target.sqltext() = source.sqltext();
    target.plan = source.plan;
    target.querytime = source.querytime;
    target.relations = source.relations;
}

void sort_kept(TMemoTableX& table, const std::string& kept, std::string_view default_order) {
    table.sortby(kept.empty() ? default_order : std::string_view(kept));
}

void drop_unmarked(TMemoTableX& table) {
    for (int i = 0; i < table.count(); ++i) {
        TMemoRecdX* r = table.get_item(i);
        if (r && !r->marked) table.freerecord(i);
    }
    table.pack();
}

void t_reptcust::init() { work_ = memo_create(0); }

void t_reptcust::filter() {
    table->acceptchanges();
    table->showall();
}

void t_reptcust::done() { work_.reset(); }

int need_field(const TMemoTableX& table, std::string_view name) {
    return table.fieldindexof(table.fieldbyname(name));
}

}  // namespace tb
