#pragma once
#include <memory>

// The makers of the pages that exist so far; the notebook (param_notebook)
// lists them under their page names.
namespace tb {

class t_parampage;
class TV_FormUpdtN;

std::unique_ptr<t_parampage> make_page_base(TV_FormUpdtN& dialog);   // "param base"
std::unique_ptr<t_parampage> make_page_rest(TV_FormUpdtN& dialog);   // "param rest"
std::unique_ptr<t_parampage> make_page_pasc(TV_FormUpdtN& dialog);   // "param pasc"
std::unique_ptr<t_parampage> make_page_cntr(TV_FormUpdtN& dialog);   // "param cntr"
std::unique_ptr<t_parampage> make_page_curr(TV_FormUpdtN& dialog);   // "param curr"
std::unique_ptr<t_parampage> make_page_evtp(TV_FormUpdtN& dialog);   // "param evtp"
std::unique_ptr<t_parampage> make_page_adtp(TV_FormUpdtN& dialog);   // "param adtp"
std::unique_ptr<t_parampage> make_page_klas(TV_FormUpdtN& dialog);   // "param klas"
std::unique_ptr<t_parampage> make_page_tovr(TV_FormUpdtN& dialog);   // "param tovr"
std::unique_ptr<t_parampage> make_page_tvgr(TV_FormUpdtN& dialog);   // "param tvgr"
std::unique_ptr<t_parampage> make_page_grop(TV_FormUpdtN& dialog);   // "param grop"
std::unique_ptr<t_parampage> make_page_tvin(TV_FormUpdtN& dialog);   // "param tvin"
std::unique_ptr<t_parampage> make_page_tvcr(TV_FormUpdtN& dialog);   // "param tvcr"
std::unique_ptr<t_parampage> make_page_schm(TV_FormUpdtN& dialog);   // "param schm"
std::unique_ptr<t_parampage> make_page_cour(TV_FormUpdtN& dialog);   // "param cour"
std::unique_ptr<t_parampage> make_page_date(TV_FormUpdtN& dialog);   // "param date"
std::unique_ptr<t_parampage> make_page_ccal(TV_FormUpdtN& dialog);   // "param ccal"
std::unique_ptr<t_parampage> make_page_asel(TV_FormUpdtN& dialog);   // "param asel"
std::unique_ptr<t_parampage> make_page_ctrl(TV_FormUpdtN& dialog);   // "param ctrl"
std::unique_ptr<t_parampage> make_page_skld(TV_FormUpdtN& dialog);   // "param skld"
std::unique_ptr<t_parampage> make_page_fnam(TV_FormUpdtN& dialog);   // "param fnam"
std::unique_ptr<t_parampage> make_page_addr(TV_FormUpdtN& dialog);   // "param addr"
std::unique_ptr<t_parampage> make_page_phon(TV_FormUpdtN& dialog);   // "param phon"
std::unique_ptr<t_parampage> make_page_shem(TV_FormUpdtN& dialog);   // "param shem"
std::unique_ptr<t_parampage> make_page_pass(TV_FormUpdtN& dialog);   // "param pass"
std::unique_ptr<t_parampage> make_page_abls(TV_FormUpdtN& dialog);   // "param abls"
std::unique_ptr<t_parampage> make_page_imab(TV_FormUpdtN& dialog);   // "param imab"
std::unique_ptr<t_parampage> make_page_even(TV_FormUpdtN& dialog);   // "param even"
std::unique_ptr<t_parampage> make_page_memb(TV_FormUpdtN& dialog);   // "param memb"
std::unique_ptr<t_parampage> make_page_quns(TV_FormUpdtN& dialog);   // "param quns"
std::unique_ptr<t_parampage> make_page_note(TV_FormUpdtN& dialog);   // "param note"
std::unique_ptr<t_parampage> make_page_outs(TV_FormUpdtN& dialog);   // "param outs"
std::unique_ptr<t_parampage> make_page_into(TV_FormUpdtN& dialog);   // "param into"
std::unique_ptr<t_parampage> make_page_move(TV_FormUpdtN& dialog);   // "param move"
std::unique_ptr<t_parampage> make_page_ncrm(TV_FormUpdtN& dialog);   // "param ncrm"
std::unique_ptr<t_parampage> make_page_exch(TV_FormUpdtN& dialog);   // "param exch"
std::unique_ptr<t_parampage> make_page_cred(TV_FormUpdtN& dialog);   // "param cred"
std::unique_ptr<t_parampage> make_page_crdt(TV_FormUpdtN& dialog);   // "param crdt"
std::unique_ptr<t_parampage> make_page_trps(TV_FormUpdtN& dialog);   // "param trps"
std::unique_ptr<t_parampage> make_page_info(TV_FormUpdtN& dialog);   // "param info"
std::unique_ptr<t_parampage> make_page_clrs(TV_FormUpdtN& dialog);   // "param clrs"
std::unique_ptr<t_parampage> make_page_pref(TV_FormUpdtN& dialog);   // "param pref"

}  // namespace tb
