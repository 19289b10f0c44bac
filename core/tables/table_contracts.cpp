#include "core/tables/table_contracts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/base/private_file.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"

namespace tb {

namespace {
const char* const kTypeNames[] = {"ftIntg", "ftDttm", "ftPres", "ftChar", "ftMemo", "ftBlob"};
}

const char* fieldtype_name(t_fieldtype type) {
    auto i = static_cast<unsigned>(type);
    return i < 6 ? kTypeNames[i] : kTypeNames[ftChar];
}

t_fieldtype fieldtype_value(std::string_view name) {
    for (unsigned i = 0; i < 6; ++i)
        if (name == kTypeNames[i]) return static_cast<t_fieldtype>(i);
    return ftChar;
}

void t_objref::bad_cast() { throw e_error("Invalid class typecast"); }

void save_block_tofile(const std::string& file, t_block block) {
    const std::string_view bytes(block.data ? block.data : "",
                                 block.data && block.size > 0 ? static_cast<std::size_t>(block.size) : 0);
    if (!replace_private_file(file, bytes))
        throw e_error("Cannot write file \"" + file + "\". " + std::strerror(errno));
}

void record_toparams(const TMemoRecdX& record, t_param& params, std::string_view prefix) {
    const TMemoTableX* table = record.owner();
    std::string id;
    for (int i = 0; i < table->fieldcount(); ++i) {
        id.assign(prefix);
        id += table->fields(i)->name;
        params.setvalue(id, record.gettext(i));
    }
}

}  // namespace tb
