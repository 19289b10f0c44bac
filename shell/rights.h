#pragma once
#include <string>

#include "core/tables/memo_table.h"

// Users' rights: every operation a user may or may not perform is a numbered
// action. Schemes grant actions (detailschema.dsh_flag "2"), users hold
// schemes until a moment (rights.righ_until). At login the flag of every
// action for the logged-in user is loaded once into the process's rights
// table; every guard asks that table. Only the flag 2 allows: missing rows,
// an unloaded table and every other value refuse.
namespace tb {

// (Re)fills the rights table for "people id": one row per action and scheme
// (ctrl_id, dsh_flag, ctrl_name, cont_id, sch_name), the best flag of the
// user's valid schemes first; rows of schemes the user doesn't hold get flag
// 0. A failed select raises the database error. True.
bool LoadRights();
// Frees the rights table. True.
bool FreeRights();

// The flag of the action's first row; 1 when there is no rights table or no
// row of that action.
int GetRightFlag(int action);
// Returns when the flag is 2; otherwise RaiseNoAccess with the text.
void RequireRight(int action, const std::string& text);
// RequireRight with the action's own refusal text (right_refusal_text).
void RequireRight(int action);

// The refusal box: the exclamation sound, caption " Права", the program's
// icon "XNOACCESS", the text and OK.
void ShowNoAccess(const std::string& text);
// ShowNoAccess, then the silent abort.
[[noreturn]] void RaiseNoAccess(const std::string& text);
// The rule box: caption " Правило", icon "XLASTBALANCE".
void ShowBalanceRule(const std::string& text);
// ShowBalanceRule, then the silent abort.
[[noreturn]] void RaiseBalanceRule(const std::string& text);

// Copies the rights table into the table when it exists.
void AssignRightsTable(TMemoTableX& table);

// The refusal text of a guarded action; empty for the actions that are read
// as flags only (1, 1003, 1011, ...) and for unknown numbers.
std::string right_refusal_text(int action);

}  // namespace tb
