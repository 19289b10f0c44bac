#include "ui/report/fr_memo.h"

#include "core/tables/memo_record.h"
#include "platform/report/report_value.h"

namespace tb {

void t_frmemo::set_table(TMemoTableX* table) {
    table_ = table;
    current_ = nullptr;
    index_ = -1;
}

void t_frmemo::first() {
    if (master) master->counting = false;
    counting = true;
    current_ = nullptr;
    index_ = -1;
    rowno = 1;
    advance();
}

void t_frmemo::next() {
    if (master) master->counting = true;
    if (counting) ++rowno;
    advance();
}

bool t_frmemo::eof() const { return !table_ || index_ >= table_->count(); }

void t_frmemo::clearCurrent() { current_ = nullptr; }

bool t_frmemo::passes(const TMemoRecdX* record) const {
    if (!record || !record->visible) return false;
    if (!master || !master->table_ || !master->current_) return true;
    return record->source == master->current_;
}

void t_frmemo::advance() {
    if (!table_) return;
    for (;;) {
        ++index_;
        if (index_ >= table_->count()) return;   // the current record stays the last one looked at
        current_ = table_->get_item(index_);
        if (passes(current_)) return;
    }
}

QVariant t_frmemo::fieldvalue(const QString& name) const {
    if (!table_ || !current_) return {};
    const int i = table_->fieldindex(name.toStdString());
    if (i < 0) return {};
    const t_fieldtype type = table_->fieldtype_at(i);
    if (current_->isnull(i)) {
        switch (type) {
            case ftIntg: return QVariant(0);
            case ftPres: return QVariant(0.0);
            default: return QVariant(QStringLiteral("-"));
        }
    }
    switch (type) {
        case ftIntg: return QVariant(static_cast<int>(current_->getint(i)));
        case ftDttm: return report::dateTimeValue(current_->getdttm(i));
        case ftPres: return QVariant(current_->getfloat(i));
        default: return QVariant(QString::fromStdString(current_->gettext(i)));
    }
}

}  // namespace tb
