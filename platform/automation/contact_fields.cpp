#include "platform/automation/contact_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/automation/vcard.h"

namespace tb {

namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

// The non-empty parts joined by the separator; line breaks inside a part
// become the separator too, so that the result is one line.
std::string join_parts(std::initializer_list<std::string> parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) {
        std::string line;
        for (char c : part) {
            if (c == '\r') continue;
            if (c == '\n') line += separator;
            else line += c;
        }
        line = trimmed(line);
        if (line.empty()) continue;
        if (!out.empty()) out += separator;
        out += line;
    }
    return out;
}

std::string part(const std::vector<std::string>& parts, std::size_t i) { return i < parts.size() ? parts[i] : std::string(); }

// Lower preference numbers come first; a 3.0 "TYPE=pref" counts as 1,
// no preference as 101 (beyond the range of PREF).
int preference(const vcard_property& p) {
    const std::string pref = p.param("PREF");
    if (!pref.empty()) {
        char* end = nullptr;
        const long n = std::strtol(pref.c_str(), &end, 10);
        if (end && *end == '\0' && n >= 1 && n <= 100) return static_cast<int>(n);
    }
    return p.has_param("TYPE", "pref") ? 1 : 101;
}

std::vector<const vcard_property*> by_preference(const vcard& card, std::string_view name) {
    std::vector<const vcard_property*> out;
    for (const vcard_property& p : card.properties)
        if (p.name == name) out.push_back(&p);
    std::stable_sort(out.begin(), out.end(),
                     [](const vcard_property* a, const vcard_property* b) { return preference(*a) < preference(*b); });
    return out;
}

bool is_type(const vcard_property& p, std::string_view type) { return p.has_param("TYPE", type); }

// Places the value in the first of the fields that is still free; false
// when all of them hold a value.
bool place(contact_record& record, std::initializer_list<const char*> fields, const std::string& value) {
    for (const char* f : fields) {
        if (record.count(f)) continue;
        record[f] = value;
        return true;
    }
    return false;
}

bool leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A whole date "yyyy-mm-dd" or "yyyymmdd", a time after "T" ignored, as
// yyyymmdd; 0 for anything else (a date without year, a text).
int whole_date(std::string_view s) {
    s = s.substr(0, s.find('T'));
    std::string digits;
    if (s.size() == 10 && s[4] == '-' && s[7] == '-')
        digits = std::string(s.substr(0, 4)) + std::string(s.substr(5, 2)) + std::string(s.substr(8, 2));
    else if (s.size() == 8)
        digits = std::string(s);
    else
        return 0;
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    const int y = std::stoi(digits.substr(0, 4)), m = std::stoi(digits.substr(4, 2)), d = std::stoi(digits.substr(6, 2));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return 0;
    if (d > days[m - 1] + (m == 2 && leap_year(y) ? 1 : 0)) return 0;
    return y * 10000 + m * 100 + d;
}

std::string date_text(int ymd) {
    char out[16];
    std::snprintf(out, sizeof out, "%02d.%02d.%04d", ymd % 100, ymd / 100 % 100, ymd / 10000);
    return out;
}

void place_phone(const vcard_property& p, contact_record& r) {
    std::string number = trimmed(p.text());
    if (starts_with_nocase(number, "tel:")) number = number.substr(4);
    if (number.empty()) return;
    auto any = [&](std::initializer_list<const char*> types) {
        for (const char* t : types)
            if (is_type(p, t)) return true;
        return false;
    };
    bool placed;
    if (any({"x-evolution-assistant"})) placed = place(r, {"assistanttelephonenumber"}, number);
    else if (any({"x-evolution-callback"})) placed = place(r, {"callbacktelephonenumber"}, number);
    else if (any({"x-evolution-company"})) placed = place(r, {"companymaintelephonenumber"}, number);
    else if (any({"x-evolution-radio"})) placed = place(r, {"radiotelephonenumber"}, number);
    else if (any({"x-evolution-telex"})) placed = place(r, {"telexnumber"}, number);
    else if (any({"x-evolution-ttytdd", "textphone"})) placed = place(r, {"ttytddtelephonenumber"}, number);
    else if (any({"car"})) placed = place(r, {"cartelephonenumber"}, number);
    else if (any({"isdn"})) placed = place(r, {"isdnnumber"}, number);
    else if (any({"cell"})) placed = place(r, {"mobiletelephonenumber"}, number);
    else if (any({"pager"})) placed = place(r, {"pagernumber"}, number);
    else if (any({"fax"}))
        placed = place(r, {any({"work"}) ? "businessfaxnumber" : any({"home"}) ? "homefaxnumber" : "otherfaxnumber"},
                       number);
    else if (any({"work"})) placed = place(r, {"businesstelephonenumber", "business2telephonenumber"}, number);
    else if (any({"home"})) placed = place(r, {"hometelephonenumber", "home2telephonenumber"}, number);
    else if (any({"pref"})) placed = place(r, {"primarytelephonenumber"}, number);
    else placed = false;
    if (!placed) place(r, {"othertelephonenumber"}, number);
}

void place_address(const vcard_property& p, contact_record& r) {
    const std::vector<std::string> c = p.components();   // PO box; extended; street; city; region; code; country
    const std::string street = join_parts({part(c, 2), part(c, 1), part(c, 0)}, ", ");
    const std::string city = join_parts({part(c, 3)}, ", "), region = join_parts({part(c, 4)}, ", ");
    const std::string code = join_parts({part(c, 5)}, ", "), country = join_parts({part(c, 6)}, ", ");
    std::string whole = join_parts({street, join_parts({code, city, region}, ", "), country}, "\r\n");
    if (whole.empty()) return;
    const char* kind = is_type(p, "work") ? "business" : is_type(p, "home") ? "home" : nullptr;
    if (kind && !r.count(std::string(kind) + "address")) {
        const std::string k = kind;
        r[k + "address"] = whole;
        for (const auto& [suffix, value] : {std::pair<const char*, const std::string*>{"street", &street},
                                            {"city", &city},
                                            {"state", &region},
                                            {"postalcode", &code},
                                            {"country", &country}})
            if (!value->empty()) r[k + "address" + suffix] = *value;
        return;
    }
    place(r, {"otheraddress"}, whole);
}

void set_if(contact_record& r, const char* field, const std::string& value) {
    const std::string v = trimmed(value);
    if (!v.empty()) r[field] = v;
}

}  // namespace

bool contact_from_vcard(const vcard& card, int today, contact_record& r) {
    r.clear();
    if (starts_with_nocase(card.text("X-EVOLUTION-LIST"), "true") || starts_with_nocase(card.text("KIND"), "group"))
        return false;

    const vcard_property* n = card.first("N");
    const std::vector<std::string> name = n ? n->components() : std::vector<std::string>();   // family; given; additional
    set_if(r, "firstname", part(name, 1));
    set_if(r, "middlename", part(name, 2));
    set_if(r, "lastname", part(name, 0));
    std::string full = trimmed(card.text("FN"));
    if (full.empty()) full = join_parts({part(name, 1), part(name, 0), part(name, 2)}, " ");
    set_if(r, "fullname", full);
    set_if(r, "nickname", card.text("NICKNAME"));
    if (const vcard_property* org = card.first("ORG")) {
        const std::vector<std::string> units = org->components();
        set_if(r, "companyname", part(units, 0));
        std::string department;
        for (std::size_t i = 1; i < units.size(); ++i) department = join_parts({department, units[i]}, ", ");
        set_if(r, "department", department);
    }
    set_if(r, "jobtitle", card.text("TITLE"));
    set_if(r, "profession", card.text("ROLE"));
    for (const char* assistant : {"X-EVOLUTION-ASSISTANT", "X-ASSISTANT", "X-MS-ASSISTANT"})
        if (!r.count("assistantname")) set_if(r, "assistantname", card.text(assistant));

    if (const int born = whole_date(trimmed(card.text("BDAY"))); born >= 19000101 && born <= today)
        r["birthday"] = date_text(born);

    const std::vector<const vcard_property*> mails = by_preference(card, "EMAIL");
    static const char* const mail_fields[] = {"email1address", "email2address", "email3address"};
    for (std::size_t i = 0; i < mails.size() && i < 3; ++i) {
        const std::string mail = trimmed(mails[i]->text());
        // The first address counts only as a real one: the client's own
        // directory entries have no at sign.
        if (i == 0 && mail.find('@') == std::string::npos) continue;
        set_if(r, mail_fields[i], mail);
    }
    for (const vcard_property* tel : by_preference(card, "TEL")) place_phone(*tel, r);
    for (const vcard_property* adr : by_preference(card, "ADR")) place_address(*adr, r);
    for (const vcard_property* url : by_preference(card, "URL")) {
        const std::string page = trimmed(url->text());
        if (page.empty()) continue;
        if (is_type(*url, "home")) place(r, {"personalhomepage", "webpage"}, page);
        else place(r, {"webpage", "personalhomepage"}, page);
    }
    return true;
}

vcard vcard_from_card_properties(const std::vector<std::pair<std::string, std::string>>& properties) {
    std::map<std::string, std::string> v(properties.begin(), properties.end());
    auto get = [&](const char* name) {
        const auto it = v.find(name);
        return it == v.end() ? std::string() : it->second;
    };
    vcard card;
    card.version = "4.0";
    auto add = [&](const char* name, const char* type, const std::string& value) {
        if (value.empty()) return;
        vcard_property p;
        p.name = name;
        if (type) p.params.emplace_back("TYPE", type);
        p.value = value;
        card.properties.push_back(std::move(p));
    };
    auto text = [](const std::string& s) { return vcard_escape(s); };
    auto structured = [](std::initializer_list<std::string> parts) {
        std::string out;
        bool any = false;
        for (const std::string& p : parts) {
            if (&p != parts.begin()) out += ';';
            out += vcard_escape(p);
            any = any || !p.empty();
        }
        return any ? out : std::string();
    };
    add("FN", nullptr, text(get("DisplayName")));
    add("N", nullptr, structured({get("LastName"), get("FirstName"), "", "", ""}));
    add("NICKNAME", nullptr, text(get("NickName")));
    add("EMAIL", nullptr, text(get("PrimaryEmail")));
    add("EMAIL", nullptr, text(get("SecondEmail")));
    add("TEL", "work", text(get("WorkPhone")));
    add("TEL", "home", text(get("HomePhone")));
    add("TEL", "fax", text(get("FaxNumber")));
    add("TEL", "pager", text(get("PagerNumber")));
    add("TEL", "cell", text(get("CellularNumber")));
    for (const auto& [prefix, type] : {std::pair<std::string, const char*>{"Work", "work"}, {"Home", "home"}}) {
        const std::string street = join_parts({get((prefix + "Address").c_str()), get((prefix + "Address2").c_str())}, ", ");
        add("ADR", type,
            structured({"", "", street, get((prefix + "City").c_str()), get((prefix + "State").c_str()),
                        get((prefix + "ZipCode").c_str()), get((prefix + "Country").c_str())}));
    }
    add("ORG", nullptr, structured({get("Company"), get("Department")}));
    add("TITLE", nullptr, text(get("JobTitle")));
    add("URL", "work", text(get("WebPage1")));
    add("URL", "home", text(get("WebPage2")));
    const std::string year = get("BirthYear"), month = get("BirthMonth"), day = get("BirthDay");
    if (!year.empty() && !month.empty() && !day.empty()) {
        auto two = [](const std::string& s) { return s.size() == 1 ? "0" + s : s; };
        add("BDAY", nullptr, year + "-" + two(month) + "-" + two(day));
    }
    return card;
}

}  // namespace tb
