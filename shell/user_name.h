#pragma once
#include <string>

// The logged-in user as the About page shows him: his contact name and
// his rights.
namespace tb {

// The cont_name of the contact "people id". With exactly_one set anything
// but one row raises "Пользователь не найден.  "; otherwise a missing row
// gives "null".
std::string UserContactName(bool exactly_one);

// The user's rights as tag mark-up: a heading with his name, then one line
// per action, sorted by name, with the picture of its flag (allowed,
// refused, none) from the action's first row of the rights table. Empty
// while nobody is logged in.
std::string UserRightsText();

}  // namespace tb
