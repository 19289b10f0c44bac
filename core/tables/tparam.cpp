#include "core/tables/tparam.h"

#include "core/base/messages.h"
#include "core/tables/memo_index.h"
#include "core/tables/value_text.h"

namespace tb {

namespace {

bool ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

inline char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// a and b equal after case folding; b_folded is fold_text(b), b_ascii
// whether b is plain ASCII.
bool same_id(std::string_view a, std::string_view b, const std::string& b_folded, bool b_ascii) {
    if (b_ascii && ascii(a)) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (lower_ascii(a[k]) != lower_ascii(b[k])) return false;
        return true;
    }
    return fold_text(a) == b_folded;
}

}  // namespace

TParam::TParam() : table_(std::make_unique<TMemoTableX>()) {
    table_->addfield("param_id", ftChar, 0);
    table_->addfield("param_name", ftChar, 0);
    table_->addfield("param_value", ftChar, 0);
    table_->addfield("param_type", ftChar, 0);
    table_->addfield("param_editor", ftIntg, 0);
}

TParam::~TParam() = default;

int TParam::indexof(std::string_view id) const {
    const bool id_ascii = ascii(id);
    const std::string folded = id_ascii ? std::string() : fold_text(id);
    const int n = table_->count();
    for (int i = 0; i < n; ++i) {
        const TMemoRecdX* r = table_->get_item(i);
        if (r && same_id(r->textview(fi_id), id, folded, id_ascii)) return i;
    }
    return -1;
}

TMemoRecdX* TParam::require(std::string_view id) const {
    int i = indexof(id);
    if (i < 0) raise_error("Не найден параметр \"" + std::string(id) + "\"");
    return table_->get_item(i);
}

TMemoRecdX* TParam::obtain(std::string_view id) {
    int i = indexof(id);
    if (i >= 0) return table_->get_item(i);
    TMemoRecdX* r = table_->append();
    // The identifier is kept exactly as written (the text rules of the
    // record would drop trailing blanks and read "null" as null).
    r->mark_changed();
    r->store_text(fi_id, id);
    return r;
}

bool TParam::exists(std::string_view id) const { return indexof(id) >= 0; }

void TParam::setvalue(std::string_view id, std::string_view text) {
    TMemoRecdX* r = obtain(id);
    r->link = {};
    r->settext(fi_value, text);
}

std::string TParam::getvalue(std::string_view id) const { return require(id)->gettext(fi_value); }

void TParam::setint(std::string_view id, std::int32_t x) { setvalue(id, std::to_string(x)); }

void TParam::setfloat(std::string_view id, double x) {
    std::string t;
    memo_detail::append_float(t, x);
    setvalue(id, t);
}

void TParam::setdttm(std::string_view id, tdatetime x) { setvalue(id, datetime_to_str(x)); }

std::int32_t TParam::getint(std::string_view id) const {
    std::string v = getvalue(id);
    return v == "null" ? 0 : str_to_int(v);
}

double TParam::getfloat(std::string_view id) const {
    std::string v = getvalue(id);
    return v == "null" ? 0.0 : str_to_float(v);
}

tdatetime TParam::getdttm(std::string_view id) const {
    std::string v = getvalue(id);
    return v == "null" ? 0.0 : str_to_datetime(v);
}

bool TParam::isnull(std::string_view id) const { return getvalue(id) == "null"; }

void TParam::setnull(std::string_view id, bool flag) {
    if (exists(id) && isnull(id) == flag) return;
    setvalue(id, flag ? "null" : "");
}

void TParam::setname(std::string_view id, std::string_view text) { require(id)->settext(fi_name, text); }
std::string TParam::getname(std::string_view id) const { return require(id)->gettext(fi_name); }
void TParam::settype(std::string_view id, std::string_view text) { require(id)->settext(fi_type, text); }
std::string TParam::gettype(std::string_view id) const { return require(id)->gettext(fi_type); }
void TParam::sethidden(std::string_view id, bool flag) { require(id)->visible = !flag; }
bool TParam::gethidden(std::string_view id) const { return !require(id)->visible; }

void TParam::assign(const t_param& list) {
    const auto* other = dynamic_cast<const TParam*>(&list);
    if (!other) throw e_error("Invalid class typecast");
    if (other == this) return;
    table_->assign(*other->table_);
    // Identifiers exactly as the other list holds them, and its objects.
    for (int i = 0; i < table_->count(); ++i) {
        TMemoRecdX* dst = table_->get_item(i);
        const TMemoRecdX* src = other->table_->get_item(i);
        dst->store_text(fi_id, src->textview(fi_id));
        dst->link = src->link;
    }
    table_->acceptchanges();
}

void TParam::setobject(std::string_view id, t_objref object) {
    if (object.empty()) {
        setvalue(id, "null");
        return;
    }
    setvalue(id, std::to_string(object.address()));
    obtain(id)->link = object;
}

t_objref TParam::objectref(std::string_view id) const {
    const TMemoRecdX* r = require(id);
    if (r->link.empty() && !r->isnull(fi_value)) throw e_error("Invalid class typecast");
    return r->link;
}

}  // namespace tb
