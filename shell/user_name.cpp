#include "shell/user_name.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <set>
#include <vector>

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "shell/rights.h"
#include "shell/server_calls.h"

namespace tb {

std::string UserContactName(bool exactly_one) {
    std::unique_ptr<TMemoTableX> t = memo_create(0);
    memo_open_max(t.get(), "select cont_name from contacts where cont_id=" + people_id_sql(), 2);
    if (t->count() == 1) return t->get_item(0)->gettextbyname("cont_name");
    if (exactly_one) raise_error("Пользователь не найден.  ");
    return "null";
}

std::string UserRightsText() {
    if (get_param("people id") == "null") return {};
    std::string text = "<s=14><c=#4><x=10>" + UserContactName(false) + "</c></s>\r\r";
    TMemoTableX rights;
    AssignRightsTable(rights);
    struct action {
        QString name;
        std::string flag;
    };
    std::vector<action> actions;
    std::set<std::string> seen;
    for (int i = 0; i < rights.count(); ++i) {
        const TMemoRecdX* r = rights.get_item(i);
        // The table's order puts the action's effective flag first.
        if (!seen.insert(r->gettextbyname("ctrl_id")).second) continue;
        actions.push_back({QString::fromStdString(r->gettextbyname("ctrl_name")), r->gettextbyname("dsh_flag")});
    }
    QCollator order{QLocale(QLocale::Russian)};
    std::stable_sort(actions.begin(), actions.end(),
                     [&order](const action& a, const action& b) { return order.compare(a.name, b.name) < 0; });
    for (const action& a : actions) {
        text += a.flag == "2" ? "<img=mgcheck>" : a.flag == "1" ? "<img=mgdischeck>" : "<img=mgnocheck>";
        text += "<x=20>" + a.name.toStdString() + "\r";
    }
    return text + "\r\r ";
}

}  // namespace tb
