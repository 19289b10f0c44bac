#pragma once
#include <stdexcept>
#include <string>

namespace tb {

// The general error of the program: library code raises it (through
// raise_error) with a complete sentence for the user.
class e_error : public std::runtime_error {
public:
    explicit e_error(const std::string& text) : std::runtime_error(text) {}
};

// The silent abort: ends the current user operation without any message.
// The application's exception handler passes it over.
class e_abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace tb
