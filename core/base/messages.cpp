#include "core/base/messages.h"

namespace tb {

void raise_error(const std::string& text) { throw e_error(text); }

}  // namespace tb
