#include "platform/automation/mail_contacts.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <utility>

#include "core/base/messages.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "platform/automation/address_books.h"
#include "platform/automation/contact_fields.h"
#include "platform/automation/sqlite_book.h"
#include "platform/automation/vcard.h"

namespace tb {

namespace {

constexpr const char* kCannotStart = "Невозможно запустить MS Outlook.  ";
constexpr const char* kNoAccess = "Нет доступа к адресной книге MS Outlook.  ";

int today_ymd() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

struct book_contents {
    std::vector<contact_record> contacts;
    int broken = 0;

    void add_card(const std::string& text, int day) {
        vcard card;
        if (!parse_vcard(text, card)) {
            ++broken;
            return;
        }
        add(card, day);
    }
    void add(const vcard& card, int day) {
        contact_record r;
        if (contact_from_vcard(card, day, r)) contacts.push_back(std::move(r));
    }
};

// A card is the rows of its id in the properties table: the vCard under
// "_vCard", or in older books only the named properties.
void read_thunderbird(const std::string& file, int day, book_contents& out) {
    const auto rows = read_sqlite_book(file, "select card, name, value from properties order by rowid");
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> cards;
    for (const auto& row : rows) {
        auto [it, added] = cards.try_emplace(row.at(0));
        if (added) order.push_back(row.at(0));
        it->second.emplace_back(row.at(1), row.at(2));
    }
    for (const std::string& id : order) {
        const auto& properties = cards[id];
        const auto own = std::find_if(properties.begin(), properties.end(),
                                      [](const auto& p) { return p.first == "_vCard"; });
        if (own != properties.end()) out.add_card(own->second, day);
        else out.add(vcard_from_card_properties(properties), day);
    }
}

void read_evolution(const std::string& file, int day, book_contents& out) {
    for (const auto& row : read_sqlite_book(file, "select vcard from folder_id order by rowid")) out.add_card(row.at(0), day);
}

}  // namespace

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

    book_contents read;
    try {
        const std::vector<address_book> books = find_address_books();
        if (books.empty()) raise_error(kCannotStart);
        const int day = today_ymd();
        for (const address_book& book : books) {
            if (book.kind == book_kind::thunderbird) read_thunderbird(book.file, day, read);
            else read_evolution(book.file, day, read);
        }
    } catch (const address_book_error&) {
        raise_error(kNoAccess);
    }
    for (const contact_record& contact : read.contacts) {
        TMemoRecdX* r = table.append();
        for (const auto& [field, text] : contact) r->settextbyname(field, text);
    }
    table.acceptchanges();
    if (read.broken > 0)
        show_warning("Некоторые контакты адресной книги повреждены и не будут импортированы (пропущено: " +
                     std::to_string(read.broken) + ").  ");
}

}  // namespace tb
