#include "ui/grid/grid_undo.h"

#include "core/tables/memo_record.h"

namespace tb {

void t_undocopy::take(const TMemoRecdX& record) {
    record_ = &record;
    values_.clear();
    values_.resize(static_cast<std::size_t>(record.count()));
    for (int i = 0; i < record.count(); ++i) {
        t_undovalue& v = values_[static_cast<std::size_t>(i)];
        v.type = record.fieldtype(i);
        v.null = record.isnull(i);
        if (v.null) continue;
        switch (v.type) {
            case ftIntg: v.integer = record.getint(i); break;
            case ftDttm: v.number = record.getdttm(i); break;
            case ftPres: v.number = record.getfloat(i); break;
            case ftChar: v.bytes = std::string(record.textview(i)); break;
            default: v.bytes = std::string(record.getblock(i).view()); break;
        }
    }
}

bool t_undocopy::put(TMemoRecdX& record) const {
    if (&record != record_ || record.count() != static_cast<int>(values_.size())) return false;
    for (int i = 0; i < record.count(); ++i) {
        const t_undovalue& v = values_[static_cast<std::size_t>(i)];
        if (record.fieldtype(i) != v.type) return false;
    }
    for (int i = 0; i < record.count(); ++i) {
        const t_undovalue& v = values_[static_cast<std::size_t>(i)];
        if (v.null) {
            record.setnull(i, true);
            continue;
        }
        switch (v.type) {
            case ftIntg: record.setint(i, v.integer); break;
            case ftDttm: record.setdttm(i, v.number); break;
            case ftPres: record.setfloat(i, v.number); break;
            case ftChar: record.settext(i, v.bytes); break;
            default: record.setblock(i, t_block(v.bytes)); break;
        }
    }
    return true;
}

void t_undocopy::clear() {
    record_ = nullptr;
    values_.clear();
}

}  // namespace tb
