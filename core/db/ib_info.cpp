#include "core/db/ib_info.h"

#include <cstring>

#include "core/db/fbclient_binding.h"
#include "core/db/ib_base.h"

namespace tb {

int info_length(const char* item) {
    return static_cast<int>(ibapi().isc_vax_integer(item + 1, 2));
}

int info_integer(const char* item) {
    int length = info_length(item);
    if (length <= 0 || length > 4) return 0;
    return static_cast<int>(ibapi().isc_vax_integer(item + 3, static_cast<short>(length)));
}

bool tibinfo::ask(char item, char (&answer)[512]) {
    std::memset(answer, 0, sizeof answer);
    // The call's status plays no part: a missing item leaves the answer's
    // first byte something else.
    result = ibapi().isc_database_info(status, ib_database(), 1, &item, sizeof answer, answer);
    return answer[0] == item;
}

std::string tibinfo::version() {
    char answer[512];
    if (!ask(char(isc_info_version), answer)) return {};
    // item, 2-byte length, count of strings, then length byte and text.
    int total = info_length(answer);
    if (total < 2) return {};
    unsigned char n = static_cast<unsigned char>(answer[4]);
    if (5 + static_cast<int>(n) > static_cast<int>(sizeof answer)) return {};
    return std::string(answer + 5, n);
}

int tibinfo::dialect() {
    char answer[512];
    if (!ask(char(isc_info_db_sql_dialect), answer)) return 1;
    return info_integer(answer);
}

int tibinfo::pagesize() {
    char answer[512];
    if (!ask(char(isc_info_page_size), answer)) return 0;
    return info_integer(answer);
}

}  // namespace tb
