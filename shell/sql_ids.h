#pragma once
#include <string>

// Ids that statements carry in their text (keys of the window's list, a
// row's link): only whole numbers go in, so a value from outside can never
// change what the statement does.
namespace tb {

// The whole number written plainly; anything else raises
// "Неверный идентификатор "<id>"".
std::string sql_id(const std::string& id);

}  // namespace tb
