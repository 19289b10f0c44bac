#pragma once
#include <string>
#include <vector>

#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"

// The fixed choice lists: short sets of values that the choosers of the
// record dialog and the list windows offer, stored in the database or the
// settings as codes and shown by name. Process-wide in-memory tables, made
// once (create_fixed_lists, or the first use of one) and never changed,
// except the address types and countries that the services fill from the
// database (LoadAddrTypes, LoadCountries).
//
// And the fillers of the combo filter atoms of list windows: "Все" (key
// "null") first, then one choice per row of their select.
namespace tb {

// Fields and rows, in order:
TMemoTableX& event_levels();     // event_level (integer), level_name: 0 Низкая, 1 Средняя, 2 Высокая
TParam& event_level_names();     // the same pairs as a parameter list: "0", "1", "2" to the names
TMemoTableX& address_types();    // filled by LoadAddrTypes
TMemoTableX& countries();        // filled by LoadCountries
TMemoTableX& nominals();         // number (integer): 1, 10, 100, 1000, 10000
TMemoTableX& precisions();       // pres_name, pres_number (integer)
TMemoTableX& note_colours();     // attr_name, attr_value, res_name (the colour's bitmap)
TMemoTableX& address_groups();   // group_name, group_value: P, A, M, D
TMemoTableX& rate_sources();     // course_name, server_sign, server_info
TMemoTableX& start_lists();      // open_name, open_sign (the window opened after start)
TMemoTableX& calc_choices();     // calc_name, calc_sign
TMemoTableX& inet_connect_kinds();   // inet_id, inet_name: the connection kinds of InternetConnect

// Makes every list (at the start of the process; later calls do nothing).
void create_fixed_lists();

// The group_name of the address group of that code; a code outside the list
// raises the table's record-index error.
std::string GetAddrGroupName(const std::string& code);

// One choice of a filter atom: the text shown and its key.
struct atom_choice {
    std::string caption;
    std::string key;
};

// The choices the four fillers add after "Все", read from the database
// (read-only snapshot). A failed select raises the database error.
std::vector<atom_choice> group_choices();           // named goods groups: "A Еда" / "A"
std::vector<atom_choice> class_choices();           // goods classes (klass_type 2): klass_name / klass_id
std::vector<atom_choice> contact_choices();         // contacts the user may see, and the user
std::vector<atom_choice> account_owner_choices();   // the same among owners of accounts, and the user

// Fills a combo filter atom (t_atom: ValueDef, addchoice) with the choices:
// its default becomes "null" (no filter), then "Все" / "null", then each
// choice. The choices are read before the atom is touched.
template <class Atom>
void fill_atom_choices(Atom& atom, const std::vector<atom_choice>& choices) {
    atom.ValueDef = "null";
    atom.addchoice("Все", "null");
    for (const atom_choice& c : choices) atom.addchoice(c.caption, c.key);
}

template <class Atom>
void FillGroupAtoms(Atom& atom) {
    fill_atom_choices(atom, group_choices());
}
template <class Atom>
void FillClassAtoms(Atom& atom) {
    fill_atom_choices(atom, class_choices());
}
template <class Atom>
void FillContactAtoms(Atom& atom) {
    fill_atom_choices(atom, contact_choices());
}
template <class Atom>
void FillAccountOwnerAtoms(Atom& atom) {
    fill_atom_choices(atom, account_owner_choices());
}

}  // namespace tb
