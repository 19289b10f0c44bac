#pragma once
#include <string>
#include <string_view>

// Environment values and the host-name check.
namespace tb {

// The environment variable's value, lower-cased (Russian rules); empty when
// it is not set. Names written in lower case, as the callers know them from
// the other system ("username"), also find the upper-case variable.
std::string get_env(std::string_view name);
// The computer's name, lower-cased: "computername" when it is set (as the
// other system keeps it), else the host name.
std::string get_computername();
// The user's login name, lower-cased.
std::string get_username();
// The user's network domain: "userdnsdomain", else "userdomain" (both may be
// set for the proxy login); lower-cased, empty when neither is set.
std::string get_userdomain();
// The text with environment references expanded: $NAME, ${NAME} and %NAME%.
// A reference to a variable that is not set stays as it is written.
std::string expand_env(std::string_view text);
// True when the host name resolves; no connection is made.
bool host_exists(std::string_view host);

}  // namespace tb
