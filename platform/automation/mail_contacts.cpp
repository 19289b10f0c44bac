#include "platform/automation/mail_contacts.h"

#include "core/base/messages.h"
#include "core/tables/memo_table.h"

namespace tb {

const std::vector<std::string>& outlook_contact_fields() {
    static const std::vector<std::string> fields = {
        "firstname", "middlename", "lastname", "fullname", "companyname", "department", "jobtitle",
        "email1address", "email2address", "email3address", "businesstelephonenumber",
        "business2telephonenumber", "businessfaxnumber", "hometelephonenumber", "home2telephonenumber",
        "homefaxnumber", "mobiletelephonenumber", "pagernumber", "businessaddress", "businessaddresscity",
        "businessaddresscountry", "businessaddresspostalcode", "businessaddressstate", "businessaddressstreet",
        "homeaddress", "homeaddresscity", "homeaddresscountry", "homeaddresspostalcode", "homeaddressstate",
        "homeaddressstreet", "otheraddress", "othertelephonenumber", "assistantname", "birthday",
        "assistanttelephonenumber", "nickname", "callbacktelephonenumber", "cartelephonenumber",
        "companymaintelephonenumber", "isdnnumber", "telexnumber", "ttytddtelephonenumber", "webpage",
        "profession", "primarytelephonenumber", "personalhomepage", "radiotelephonenumber", "otherfaxnumber"};
    return fields;
}

void outlook_read_contacts(TMemoTableX& table) {
    table.clear();
    table.fieldsall_clear();
    for (const std::string& f : outlook_contact_fields()) table.addfield(f, ftChar, 1024);
    // No automation server of the client exists here.
    raise_error("Невозможно запустить MS Outlook.  ");
}

}  // namespace tb
