#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// One contact of the mail client as the import table's fields: a vCard's
// properties placed in the contact properties the import maps (name parts,
// organisation, job, assistant, birthday, three e-mail addresses, the
// telephone numbers, addresses and web pages by kind).
namespace tb {

struct vcard;

// Field name (lower case, one of outlook_contact_fields) -> text; fields
// without a value are missing.
using contact_record = std::map<std::string, std::string>;

// The contact of the card, placed as follows:
// - FN the full name (the name parts when there is none), N first, middle
//   and last name, NICKNAME, ORG company and department, TITLE, ROLE the
//   profession, the assistant from X-EVOLUTION-ASSISTANT (or X-ASSISTANT,
//   X-MS-ASSISTANT);
// - BDAY as dd.mm.yyyy, only for a whole date from 01.01.1900 up to today
//   (today as yyyymmdd);
// - the e-mail addresses in order of preference, the first one only when it
//   holds an at sign;
// - each TEL in the first free field of its kind (cell, pager, car, fax at
//   work or home, work, home, ...), else in the other telephone field;
// - ADR at work and at home with their parts and the whole address (street;
//   postal code, city and region; country, one line each), any other in the
//   other address; URL at home the personal home page, any other the web
//   page.
// False, and nothing placed, for a card that is a contact list.
bool contact_from_vcard(const vcard& card, int today, contact_record& record);

// A card from the property names of an address book that keeps no vCard
// (DisplayName, FirstName, PrimaryEmail, WorkPhone, HomeCity, BirthYear, ...).
vcard vcard_from_card_properties(const std::vector<std::pair<std::string, std::string>>& properties);

}  // namespace tb
