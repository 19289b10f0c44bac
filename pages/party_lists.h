#pragma once
#include <QRect>

#include <string>

// Routines that several pages of the record dialog share.
namespace tb {

class TCombM;
class TMemoTableX;

// An id for a statement's text: a whole number as the program writes it,
// or "null"; anything else raises.
std::string statement_id(const std::string& id);

// The select of LoadContactList: the user and the extra contact always,
// other contacts when active and not private to somebody else (only owners
// of accounts when asked; system contacts only when asked).
std::string contact_list_select(const std::string& extra_id, bool only_owners, bool include_system);

// Fills the table with the contacts of contact_list_select; a row without a
// nick takes its name as nick; sorted by cont_nick. The extra id must be a
// whole number or "null"/empty; anything else raises.
void LoadContactList(TMemoTableX& table, const std::string& extra_id, bool only_owners, bool include_system);

// The select of LoadAccountList for the chosen contact: the document's own
// account (when the chosen contact is the document's and the account is
// not "null"), and the contact's accounts that are active and not private
// to somebody else, by name. Ids must be whole numbers (or "null").
std::string account_list_select(const std::string& contact_id, const std::string& doc_contact,
                                const std::string& doc_account);

// Fills the table with the accounts of the contact chosen in the contact
// combo (account_list_select; with the fallback, the system accounts when
// none came back), binds the account combo to it showing sklad_name and
// selects the document's account (the first row when it is not listed).
void LoadAccountList(TMemoTableX& table, TCombM& contact_combo, TCombM& account_combo,
                     const std::string& doc_contact, const std::string& doc_account, bool system_fallback);

// Shrinks the rectangle, keeping its ratio and centre, until it fits into
// the frame: first by its width, then by its height.
void FitPictureRect(QRect& rect, const QRect& frame);

}  // namespace tb
