#pragma once
#include <string>

// The login procedures of the database. The user's name and password are
// typed by the user: the name travels only as a bound parameter, and the
// password never leaves the program: its salted hash (password_hash.h) is
// what the procedures get, as a bound parameter.
namespace tb {

// The user's salt from the procedure contact_salt (the contact found by the
// rule of the procedures: a login name equal without regard to case);
// "null" when there is none.
std::string ReadPasswordSalt(const std::string& login);

// contact_enter: the contact id of the user whose name and password match,
// as text, or "null". A name without a salt is still hashed (under an empty
// salt) so that an unknown name costs the same time as a known one.
// A successful call keeps the name and the hash it sent (never the
// password) for ResumeLogin.
std::string ContactEnter(const std::string& login, const std::string& password);

// The server records the logged-in contact per connection, so a connection
// attached anew after the server was lost knows nobody: this repeats the
// last successful contact_enter on it. False when nobody has logged in.
bool ResumeLogin();
// Wipes what ResumeLogin keeps (at the end of the program).
void ForgetLogin();

// contact_update with the hash of the new password, the flag "1" or "0" and
// the password's new salt, then the history entry "Смена пароля для
// "<login>"". A failure raises and adds no entry. True.
bool ContactUpdate(const std::string& login, const std::string& password, bool flag);

}  // namespace tb
