#include "reports/report_base.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "shell/rights.h"
#include "shell/server_calls.h"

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

std::string kind_terms(std::initializer_list<int> kinds, std::string_view alias) {
    std::string out;
    const std::string a(alias);
    for (int kind : kinds)
        if (see_others(kind))
            out += " or (" + a + "moving_type=" + std::to_string(kind) + " and " + a + "moving_flag<>'P')";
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

namespace {

// The sort keys of both tables when every pair is of one numeric type:
// the key values of every record, flat, null as minus infinity and negated
// for a descending key, so that the walk compares plain numbers. Empty when
// the keys are of another kind (the walk then compares records).
struct merge_keys {
    int count = 0;
    std::vector<double> report, other;
};

double key_value(const TMemoRecdX& r, int f, t_fieldtype type, double sign) {
    if (r.isnull(f)) return -std::numeric_limits<double>::infinity();
    switch (type) {
        case ftIntg: return sign * r.getint(f);
        case ftDttm: return sign * r.getdttm(f);
        default: return sign * r.getfloat(f);
    }
}

void fill_keys(std::vector<double>& out, const TMemoTableX& t, const std::vector<int>& fields,
               const std::vector<t_fieldtype>& types, const std::vector<double>& signs) {
    const int n = t.count(), k = static_cast<int>(fields.size());
    out.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(k), 0.0);
    double* p = out.data();
    for (int i = 0; i < n; ++i, p += k) {
        const TMemoRecdX* r = t.get_item(i);
        for (int c = 0; c < k; ++c)
            p[c] = r ? key_value(*r, fields[c], types[c], signs[c]) : std::numeric_limits<double>::quiet_NaN();
    }
}

merge_keys numeric_keys(const TMemoTableX& report, const TMemoTableX& other) {
    merge_keys keys;
    const int n = report.keycount();
    if (n == 0) return keys;
    std::vector<int> rf, of;
    std::vector<t_fieldtype> types;
    std::vector<double> signs;
    for (int k = 0; k < n; ++k) {
        const int fi = report.keyitem(k);
        const int fj = k < other.keycount() ? other.keyitem(k) : fi;
        if (fj >= other.fieldcount()) return keys;
        const t_fieldtype t = report.fieldtype_at(fi);
        if ((t != ftIntg && t != ftDttm && t != ftPres) || other.fieldtype_at(fj) != t) return keys;
        rf.push_back(fi);
        of.push_back(fj);
        types.push_back(t);
        signs.push_back(report.fields(fi)->direction < 0 ? -1.0 : 1.0);
    }
    keys.count = n;
    fill_keys(keys.report, report, rf, types, signs);
    fill_keys(keys.other, other, of, types, signs);
    return keys;
}

int compare_keys(const double* a, const double* b, int n) {
    for (int k = 0; k < n; ++k) {
        if (a[k] < b[k]) return -1;
        if (a[k] > b[k]) return 1;
    }
    return 0;
}

// The walk over numeric keys: records are fetched only to be skipped or met.
void merge_numeric(TMemoTableX& report, TMemoTableX& other, const merge_keys& keys, const merge_action& on_equal,
                   const merge_skip& skip) {
    const std::size_t k = static_cast<std::size_t>(keys.count);
    const std::size_t n = static_cast<std::size_t>(report.count()), m = static_cast<std::size_t>(other.count());
    const double* a = keys.report.data();
    const double* b = keys.other.data();
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        const double* x = a + i * k;
        const double* y = b + j * k;
        if (std::isnan(y[0]) || (skip && skip(*other.get_item(static_cast<int>(j))))) {
            ++j;
            continue;
        }
        if (std::isnan(x[0])) {
            ++i;
            continue;
        }
        const int c = k == 1 ? (x[0] < y[0] ? -1 : x[0] > y[0] ? 1 : 0) : compare_keys(x, y, keys.count);
        if (c < 0) {
            ++i;
        } else if (c > 0) {
            ++j;
        } else {
            switch (on_equal(*report.get_item(static_cast<int>(i)), *other.get_item(static_cast<int>(j)))) {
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

}  // namespace

void keyed_merge(TMemoTableX& report, TMemoTableX& other, const merge_action& on_equal, const merge_skip& skip) {
    const merge_keys keys = numeric_keys(report, other);
    if (keys.count) {
        merge_numeric(report, other, keys, on_equal, skip);
        return;
    }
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

bool t_reptcust::read_work(const std::string& select) {
    std::unique_ptr<TMemoTableX> read = memo_create(0);
    if (!memo_open_interruptible(read.get(), select)) {
        for (const auto& [id, value] : shown_period_) params->setvalue(id, value);
        return false;
    }
    work_ = std::move(read);
    shown_period_.clear();
    for (const char* id : {"date_1", "date_2"})
        if (params->exists(id)) shown_period_.emplace_back(id, params->getvalue(id));
    return true;
}

int need_field(const TMemoTableX& table, std::string_view name) {
    return table.fieldindexof(table.fieldbyname(name));
}

}  // namespace tb
