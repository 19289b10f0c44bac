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
std::unique_ptr<t_parampage> make_page_trps(TV_FormUpdtN& dialog);   // "param trps"
std::unique_ptr<t_parampage> make_page_info(TV_FormUpdtN& dialog);   // "param info"
std::unique_ptr<t_parampage> make_page_clrs(TV_FormUpdtN& dialog);   // "param clrs"
std::unique_ptr<t_parampage> make_page_pref(TV_FormUpdtN& dialog);   // "param pref"

}  // namespace tb
