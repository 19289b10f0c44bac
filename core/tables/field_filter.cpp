#include "core/tables/field_filter.h"

#include <cstring>

#include "core/base/formats.h"
#include "core/base/utf8.h"
#include "core/tables/memo_index.h"
#include "core/tables/memo_table.h"

namespace tb {

void fold_text_into(std::string_view text, std::string& out) {
    // Latin and basic Cyrillic fold by table; anything else goes to ICU.
    out.resize(text.size());
    char* o = out.data();
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            o[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++i;
            continue;
        }
        if ((c == 0xD0 || c == 0xD1) && i + 1 < n) {
            auto c2 = static_cast<unsigned char>(text[i + 1]);
            if ((c2 & 0xC0) != 0x80) break;
            char32_t cp = (static_cast<char32_t>(c & 0x1F) << 6) | (c2 & 0x3F);
            if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;
            else if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;
            else if (cp < 0x430 || cp > 0x45F) break;
            o[i] = static_cast<char>(0xC0 | (cp >> 6));
            o[i + 1] = static_cast<char>(0x80 | (cp & 0x3F));
            i += 2;
            continue;
        }
        break;
    }
    if (i < n) out = utf8::fold(text);
}

namespace {

// The comparison operators 0…5 on a comparison's result.
bool holds(int c, int op) {
    switch (op) {
        case 0: return c == 0;
        case 1: return c != 0;
        case 2: return c >= 0;
        case 3: return c <= 0;
        case 4: return c > 0;
        default: return c < 0;
    }
}

}  // namespace

t_fieldfilter::t_fieldfilter(const TMemoTableX& table, const TMemoFieldX& descriptor, std::string_view text,
                             int op, bool casesens, bool whole)
    : field_(table.fieldindexof(&descriptor)), op_(op), casesens_(casesens), whole_(whole) {
    if (casesens) text_ = std::string(text);
    else fold_text_into(text, text_);
    // The field's type, with the record's check of the index.
    type_ = field_ >= 0 && field_ < table.fieldcount() ? table.fieldtype_at(field_) : ftChar;
    if (whole && op >= 0 && op <= 5) {
        if (type_ == ftIntg) {
            int n;
            numeric_ = try_str_to_int(text_, n);
            number_ = n;
        } else if (type_ == ftDttm) {
            numeric_ = try_str_to_datetime(text_, number_);
        } else if (type_ == ftPres) {
            numeric_ = try_str_to_float(text_, number_);
        }
    }
}

std::string_view t_fieldfilter::value_of(const TMemoRecdX& record) {
    std::string_view v;
    if (type_ == ftChar && !record.isnull(field_)) {
        v = record.textview(field_);
    } else {
        raw_.clear();
        record.appendtext(field_, raw_);
        v = raw_;
    }
    if (casesens_) return v;
    fold_text_into(v, folded_);
    return folded_;
}

bool t_fieldfilter::pass(const TMemoRecdX& record) {
    const t_fieldtype type = record.fieldtype(field_);
    if (whole_ && op_ >= 0 && op_ <= 5) {
        if (type == ftMemo || type == ftBlob) return true;
        if (numeric_) {
            const double v = type == ftIntg ? record.getint(field_)
                             : type == ftDttm ? record.getdttm(field_)
                                              : record.getfloat(field_);
            return holds(compare_float(v, number_), op_);
        }
    }
    const std::string_view value = value_of(record);
    if (op_ == 6) return in_itemlist(text_, value, whole_) > 0;
    if ((op_ == 0 || op_ == 1) && !(whole_ || text_.empty())) {
        // A two-way search: no byte of Cyrillic text (0xD0 leads most of
        // them) makes it try every position.
        const bool inside = value.size() >= text_.size() &&
                            ::memmem(value.data(), value.size(), text_.data(), text_.size()) != nullptr;
        return op_ == 0 ? inside : !inside;
    }
    return op_ >= 0 && op_ <= 5 && holds(compare_text(value, text_), op_);
}

}  // namespace tb
