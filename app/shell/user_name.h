#pragma once
#include <string>

// The logged-in user's own contact name.
namespace tb {

// The cont_name of the contact "people id". With exactly_one set anything
// but one row raises "Пользователь не найден.  "; otherwise a missing row
// gives "null".
std::string UserContactName(bool exactly_one);

}  // namespace tb
