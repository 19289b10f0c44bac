#include "core/base/data_list.h"

namespace tb {

void list_index_error(long index) {
    throw e_list_error("List index out of bounds (" + std::to_string(index) + ")");
}

void list_capacity_error(long capacity) {
    throw e_list_error("List capacity out of bounds (" + std::to_string(capacity) + ")");
}

}  // namespace tb
