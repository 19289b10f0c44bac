#include "app/pages/param_page.h"

#include "app/pages/form_updt.h"
#include "app/pages/page_factories.h"
#include "core/base/utf8.h"

namespace tb {

TParam& t_parampage::params() const { return *dialog_.GetParams(); }

const std::vector<param_page_entry>& param_notebook() {
    // Pages whose routines are not part of the program yet have no maker:
    // asking for one is refused as a page without routines.
    static const std::vector<param_page_entry> pages = {
        {"param cntr", nullptr}, {"param curr", nullptr}, {"param cour", nullptr},
        {"param evtp", nullptr}, {"param adtp", nullptr}, {"param klas", nullptr},
        {"param tovr", nullptr}, {"param tvgr", nullptr}, {"param grop", nullptr},
        {"param tvin", nullptr}, {"param tvcr", nullptr}, {"param skld", nullptr},
        {"param schm", nullptr}, {"param fnam", nullptr}, {"param addr", nullptr},
        {"param phon", nullptr}, {"param note", nullptr}, {"param abls", nullptr},
        {"param imab", nullptr}, {"param outs", nullptr}, {"param into", nullptr},
        {"param move", nullptr}, {"param ncrm", nullptr}, {"param exch", nullptr},
        {"param cred", nullptr}, {"param crdt", nullptr}, {"param even", nullptr},
        {"param memb", nullptr}, {"param quns", nullptr}, {"param shem", nullptr},
        {"param ctrl", nullptr}, {"param pass", nullptr}, {"param pasc", make_page_pasc},
        {"param trps", make_page_trps}, {"param info", make_page_info}, {"param clrs", make_page_clrs},
        {"param date", nullptr}, {"param ccal", nullptr}, {"param base", make_page_base},
        {"param rest", make_page_rest}, {"param asel", nullptr}, {"param pref", make_page_pref},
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
