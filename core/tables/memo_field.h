#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tables/table_contracts.h"

namespace tb {

// A field descriptor of an in-memory table. The type is read-only here: the
// records' values depend on it, so only the table changes it (addfield,
// setfield, the stream reader).
class TMemoFieldX {
public:
    // At most 32 characters; addfield and setfieldnames store it lower-cased.
    std::string name;
    // 1 ascending sort key, −1 descending, 0 not a sort key.
    std::int16_t direction = 0;
    // The declared size in characters (informational).
    std::int32_t size = 0;
    // A spare number, kept and streamed.
    std::int32_t extra = 0;

    TMemoFieldX() = default;
    TMemoFieldX(std::string_view field_name, t_fieldtype field_type, std::int32_t field_size)
        : name(field_name), size(field_size), type_(field_type) {}

    t_fieldtype type() const { return type_; }

private:
    friend class TMemoTableX;
    t_fieldtype type_ = ftChar;
};

// The name cut to 32 characters.
std::string fieldname_cut(std::string_view name);
// The name lower-cased (Russian rules) and cut to 32 characters.
std::string fieldname_store(std::string_view name);
// The name lower-cased (Russian rules), as field look-ups compare it.
std::string fieldname_lower(std::string_view name);

}  // namespace tb
