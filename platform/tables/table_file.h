#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/formats.h"

// Table files that other programs read: Paradox tables (.db) and dBase
// tables (.dbf), as grid export writes them. The file is written under a
// temporary name beside the target and takes the target's name only when it
// is complete, so a failed export never leaves half a table; an existing
// file of that name is replaced then.
//
// Texts are stored in windows-1251, the code page both formats are marked
// with; a text holding a character that windows-1251 lacks is refused with
// an error naming it, never written as "?".
namespace tb {

enum class table_kind : std::uint8_t { paradox, dbase };

enum class table_type : std::uint8_t {
    integer,    // 32-bit integer
    datetime,   // date and time (day numbers)
    number,     // floating point
    text,       // text of `size` characters
};

struct table_column {
    std::string name;
    table_type type = table_type::text;
    int size = 0;   // characters of a text column; 0 is taken as 80
};

// One value: null, or the member that the column's type names.
struct table_value {
    bool null = true;
    std::int32_t integer = 0;
    double number = 0;   // number and datetime columns
    std::string text;    // UTF-8

    static table_value of_integer(std::int32_t v) {
        table_value x;
        x.null = false;
        x.integer = v;
        return x;
    }
    static table_value of_number(double v) {
        table_value x;
        x.null = false;
        x.number = v;
        return x;
    }
    static table_value of_text(std::string v) {
        table_value x;
        x.null = false;
        x.text = std::move(v);
        return x;
    }
};

class table_file {
public:
    virtual ~table_file() = default;
    // Appends a record of one value per column, in column order.
    virtual void append(const std::vector<table_value>& record) = 0;
    // Writes what remains and gives the file its name. Without finish the
    // temporary file is removed and the target stays as it was.
    virtual void finish() = 0;
};

// A new table of the columns for the file. Raises e_error
// "Не могу создать файл "<path>"" (English "Can not create file ...") when
// it cannot be made, and the errors of the formats (too many columns, a
// text column longer than the format holds is cut to the format's maximum).
std::unique_ptr<table_file> create_table_file(table_kind kind, const std::string& path,
                                              const std::vector<table_column>& columns);

// The longest text column the formats hold.
inline constexpr int paradox_max_text = 255;
inline constexpr int dbase_max_text = 254;

// The field names the file gives the columns, as stored (windows-1251):
// characters the format's names cannot hold become "_", the names are cut
// to the format's length (25 for Paradox, 10 for dBase, upper-cased) and
// made unique among the columns by a number at their end.
std::vector<std::string> table_field_names(table_kind kind, const std::vector<table_column>& columns);

}  // namespace tb
