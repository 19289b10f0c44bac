#pragma once
#include <string>

#include "core/base/errors.h"

// Message boxes, raising errors and the shared progress line.
namespace tb {

// Raises e_error with the text, first closing one open progress level.
[[noreturn]] void raise_error(const std::string& text);

}  // namespace tb
