#include "reports/totl_curr.h"

#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "shell/server_calls.h"

namespace tb {

void t_totlcurr::load() {
    // Without a currency to show there is nothing to ask: the list stays
    // empty (the statement would lack the currency).
    int currency = 0;
    if (!try_str_to_int(params->getvalue("curr_id"), currency)) {
        table->clear();
        table->sqltext().clear();
        return;
    }
    memo_open_order(table,
                    "select * from course where curr_in=" + std::to_string(currency) + "  and course_date  >'" +
                        report_date(*params, "date_1") + "'" + "  and course_date<'" +
                        report_date(*params, "date_2") + "'+1",
                    true, "course_date");
}

TV_TotlCurrN::TV_TotlCurrN(QWidget* owner) : TV_ReptCustN(owner) {
    mg_main->setGUID(QStringLiteral("totlcurr"));
    right_ = 2005;
    template_ = "totlcurr.frf";
    title_ = QStringLiteral("Динамика курса валюты");
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoNullShow, xoShowNoFocus, xoCanNote));
    column("course_date", "Дата", 116);
    column("course_price", "Курс", 69, caRight)->setDisplayFormat("0.00####");
    add_atom("date_1", "Начало периода", akDtpk, ctLoad);
    add_atom("date_2", "Конец периода", akDtpk, ctLoad);
    add_atom("curr_id", "Валюта", akComb, ctLoad);
}

void TV_TotlCurrN::InitReport() {
    report_ui::date_columns(*mg_main, {"course_date"});
    const std::string today = GetServerToday();
    ma_main->findatom("date_1")->setValueDef(date_to_str(str_to_date(today) - 30));
    ma_main->findatom("date_2")->setValueDef(today);
    table = memo_create(0);
    data = t_custrept::create<t_totlcurr>(table.get());
    auto list = memo_create(0);
    int base = 0;
    memo_open(list.get(),
              "select * from currency where curr_flag<>'S' and curr_id<>" +
                  (try_str_to_int(BaseCurrency(), base) ? std::to_string(base) : std::string("0")),
              false);
    t_atom* currency = ma_main->findatom("curr_id");
    for (int i = 0; i < list->count(); ++i) {
        const TMemoRecdX* r = list->get_item(i);
        currency->addchoice(r->gettextbyname("curr_name"), r->gettextbyname("curr_id"));
    }
    if (list->count() > 0) currency->setValueDef(list->get_item(0)->gettextbyname("curr_id"));
}

std::string TV_TotlCurrN::profile_key() const { return objectName().toStdString() + "/curr_id"; }

void TV_TotlCurrN::AfterLoadLayout() {
    TV_ReptCustN::AfterLoadLayout();
    const std::string remembered = profile_read(profile_key());
    if (!remembered.empty()) ma_main->findatom("curr_id")->setValueDef(remembered);
}

void TV_TotlCurrN::BeforeSaveLayout() {
    TV_ReptCustN::BeforeSaveLayout();
    profile_write(profile_key(), ma_main->findatom("curr_id")->getvalue());
}

void TV_TotlCurrN::DataChanged() {
    setCaption(period_caption(QStringLiteral("Динамика курса валюты")));
    report_ui::set_status(*this, " " + GetParams()->getvalue("curr_id_name"));
}

}  // namespace tb
