#include "pages/param_page.h"

#include "core/base/utf8.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"

namespace tb {

TParam& t_parampage::params() const { return *dialog_.GetParams(); }

const std::vector<param_page_entry>& param_notebook() {
    // Pages whose routines are not part of the program yet have no maker:
    // asking for one is refused as a page without routines.
    static const std::vector<param_page_entry> pages = {
        {"param cntr", make_page_cntr}, {"param curr", make_page_curr}, {"param cour", make_page_cour},
        {"param evtp", make_page_evtp}, {"param adtp", make_page_adtp}, {"param klas", make_page_klas},
        {"param tovr", make_page_tovr}, {"param tvgr", make_page_tvgr}, {"param grop", make_page_grop},
        {"param tvin", make_page_tvin}, {"param tvcr", make_page_tvcr}, {"param skld", make_page_skld},
        {"param schm", make_page_schm}, {"param fnam", make_page_fnam}, {"param addr", make_page_addr},
        {"param phon", make_page_phon}, {"param note", make_page_note}, {"param abls", make_page_abls},
        {"param imab", make_page_imab}, {"param outs", make_page_outs}, {"param into", make_page_into},
        {"param move", make_page_move}, {"param ncrm", make_page_ncrm}, {"param exch", make_page_exch},
        {"param cred", make_page_cred}, {"param crdt", make_page_crdt}, {"param even", make_page_even},
        {"param memb", make_page_memb}, {"param quns", make_page_quns}, {"param shem", make_page_shem},
        {"param ctrl", make_page_ctrl}, {"param pass", make_page_pass}, {"param pasc", make_page_pasc},
        {"param trps", make_page_trps}, {"param info", make_page_info}, {"param clrs", make_page_clrs},
        {"param date", make_page_date}, {"param ccal", make_page_ccal}, {"param base", make_page_base},
        {"param rest", make_page_rest}, {"param asel", make_page_asel}, {"param pref", make_page_pref},
        // Pages without controls.
        {"param adad", nullptr}, {"param pftp", nullptr}, {"param cmtp", nullptr},
        {"param ques", nullptr}, {"param qurs", nullptr}, {"param stag", nullptr},
    };
    return pages;
}

const param_page_entry* find_param_page(const std::string& name) {
    for (const param_page_entry& page : param_notebook())
        if (utf8::iequals(page.name, name)) return &page;
    return nullptr;
}

}  // namespace tb
