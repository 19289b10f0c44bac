#include "core/tables/memo_field.h"

#include "core/base/utf8.h"

namespace tb {

namespace {
constexpr std::size_t kNameChars = 32;

bool ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}
}  // namespace

std::string fieldname_cut(std::string_view name) {
    if (name.size() <= kNameChars) return std::string(name);
    return utf8::cut(name, kNameChars);
}

std::string fieldname_lower(std::string_view name) {
    if (ascii(name)) {
        std::string out(name);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    }
    return utf8::lower(name);
}

std::string fieldname_store(std::string_view name) { return fieldname_cut(fieldname_lower(name)); }

}  // namespace tb
