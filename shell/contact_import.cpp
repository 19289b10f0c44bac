#include "shell/contact_import.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "core/base/messages.h"
#include "core/base/storable_text.h"
#include "core/base/utf8.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"

namespace tb {

namespace {

constexpr int kCellSize = 1024;
// The lengths, in characters, of the columns the import writes.
constexpr std::size_t kNickSize = 64, kNameSize = 80, kOrgSize = 64, kJobSize = 64, kAssistantSize = 64,
                      kAddressSize = 1024;

// The file's lines, each at LF, CR LF or CR; a last line end adds no line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> split_cells(const std::string& line) {
    std::vector<std::string> cells;
    if (line.empty()) return cells;
    std::string cell;
    for (char c : line) {
        if (c == ';') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    if (line.back() != ';') cells.push_back(cell);
    return cells;
}

// One new contact with its addresses; values cut to their columns' lengths
// in characters.
struct contact_values {
    std::string nick, name, org, job, assistant, bday;
    std::vector<std::pair<std::string, std::string>> addresses;   // adtp_id, value
};

sql_param text_param(const std::string& text) { return sql_param::of_text(text); }

void insert_contact(const contact_values& c, const char* comment) {
    const std::string id = memo_gen_id("gen_cont", "1");
    memo_exec("insert into contacts (cont_id,cont_nick,cont_name,cont_org,cont_job,cont_comment,cont_assistant,"
              "cont_bday,cont_writer) values (?,?,?,?,?,?,?,?,?)",
              {text_param(id), text_param(utf8::cut(c.nick, kNickSize)), text_param(utf8::cut(c.name, kNameSize)),
               text_param(utf8::cut(c.org, kOrgSize)), text_param(utf8::cut(c.job, kJobSize)), text_param(comment),
               text_param(utf8::cut(c.assistant, kAssistantSize)), text_param(c.bday.empty() ? "01.01.1900" : c.bday),
               get_peopleid() == "null" ? sql_param::null_value() : text_param(get_peopleid())});
    for (const auto& [type, value] : c.addresses) {
        if (value.empty()) continue;
        memo_exec("insert into addrbook (cont_id,adtp_id,addr_name,addr_comment) values (?,?,?,'')",
                  {text_param(id), text_param(type), text_param(utf8::cut(value, kAddressSize))});
    }
}

std::string text_of(const TMemoRecdX& r, int field) { return field < 0 || r.isnull(field) ? "" : r.gettext(field); }

// The note for the first character of the written values (each as far as
// its column holds it) that the database cannot store; empty when there is
// none.
std::string unstorable_note(const contact_values& c) {
    std::vector<std::string> written = {utf8::cut(c.name, kNameSize),           utf8::cut(c.nick, kNickSize),
                                        utf8::cut(c.org, kOrgSize),             utf8::cut(c.job, kJobSize),
                                        utf8::cut(c.assistant, kAssistantSize), c.bday};
    for (const auto& address : c.addresses) written.push_back(utf8::cut(address.second, kAddressSize));
    for (const std::string& text : written) {
        const char32_t bad = find_unstorable_char(text);
        if (!bad) continue;
        return (c.name.empty() ? std::string("Контакт без имени") : "Контакт \"" + c.name + "\"") + ": символ " +
               unstorable_char_name(bad) + " нельзя сохранить в базе данных.";
    }
    return {};
}

// The address types fed by a field of the mail client's table: adtp_id and
// the field.
std::vector<std::pair<std::string, int>> outlook_address_fields(const TMemoTableX& table) {
    auto types = memo_create(0);
    memo_open(types.get(), "select adtp_id,adtp_msoutlook from addrtypes where adtp_msoutlook is not null", false);
    std::vector<std::pair<std::string, int>> mapped;
    for (int i = 0; i < types->count(); ++i) {
        const TMemoRecdX* t = types->get_item(i);
        const int field = table.fieldindex(utf8::lower(t->gettextbyname("adtp_msoutlook")));
        if (field >= 0) mapped.emplace_back(t->gettextbyname("adtp_id"), field);
    }
    return mapped;
}

contact_values outlook_contact(const TMemoTableX& table, const TMemoRecdX& r,
                               const std::vector<std::pair<std::string, int>>& mapped) {
    auto field = [&](const char* name) { return text_of(r, table.fieldindex(name)); };
    contact_values c{field("nickname"), field("fullname"), field("companyname"), field("jobtitle"),
                     field("assistantname"), field("birthday"), {}};
    for (const auto& [type, f] : mapped) c.addresses.emplace_back(type, text_of(r, f));
    return c;
}

contact_fault first_unstorable(const TMemoTableX& table, const std::vector<std::pair<std::string, int>>& mapped) {
    for (int i = 0; i < table.count(); ++i) {
        const TMemoRecdX* r = table.get_item(i);
        if (!r || !r->checked) continue;
        std::string note = unstorable_note(outlook_contact(table, *r, mapped));
        if (!note.empty()) return {i, std::move(note)};
    }
    return {};
}

constexpr int kReportedLines = 10;

// The marked contacts holding a character the database cannot store are
// reported together before anything is written, so that no contact comes in
// with part of its values, and the user can mend or unmark them.
void require_storable(const std::vector<contact_values>& contacts) {
    std::string report;
    int refused = 0;
    for (const contact_values& c : contacts) {
        char32_t bad = 0;
        for (const std::string* text : {&c.nick, &c.name, &c.org, &c.job, &c.assistant, &c.bday})
            if (!bad) bad = find_unstorable_char(*text);
        for (const auto& address : c.addresses)
            if (!bad) bad = find_unstorable_char(address.second);
        if (!bad) continue;
        if (++refused <= kReportedLines)
            report += "\r«" + (c.name.empty() ? c.nick : c.name) + "»: символ " + unstorable_char_name(bad);
    }
    if (refused == 0) return;
    if (refused > kReportedLines) report += "\rи ещё " + std::to_string(refused - kReportedLines);
    raise_error("Контакты не импортированы: в отмеченных контактах есть символы, которые нельзя сохранить в базе "
                "данных.\r" +
                report + "\r\rИсправьте эти контакты или снимите с них отметку.  ");
}

void insert_all(const std::vector<contact_values>& contacts, const char* comment) {
    require_storable(contacts);
    memo_in_transaction([&] {
        for (const contact_values& c : contacts) insert_contact(c, comment);
    });
}

}  // namespace

void csv_read_file(TMemoTableX& columns, TMemoTableX& rows, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) raise_error("Не удалось открыть файл \"" + file + "\".  ");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) raise_error("Не удалось прочитать файл \"" + file + "\".  ");
    const std::vector<std::string> lines = split_lines(utf8::from_cp1251(bytes));

    columns.clear();
    columns.fieldsall_clear();
    columns.addfield("csv_name", ftChar, kCellSize);
    columns.addfield("csv_field", ftChar, 16);
    rows.clear();
    rows.fieldsall_clear();
    if (lines.empty()) return;
    const std::vector<std::string> header = split_cells(lines[0]);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string field = "csv_" + std::to_string(i);
        columns.appendvalues({header[i], field});
        rows.addfield(field, ftChar, kCellSize);
    }
    for (std::size_t l = 1; l < lines.size(); ++l) {
        std::vector<std::string> cells = split_cells(lines[l]);
        cells.resize(header.size());
        rows.appendvalues(cells);
    }
    columns.acceptchanges();
    rows.acceptchanges();
}

contact_fault FindUnstorableOutlookContact(const TMemoTableX& table) {
    return first_unstorable(table, outlook_address_fields(table));
}

void ImportOutlookContacts(TMemoTableX& table) {
    const std::vector<std::pair<std::string, int>> mapped = outlook_address_fields(table);
    // Nothing is written when one contact cannot be stored whole.
    if (const contact_fault fault = first_unstorable(table, mapped); fault.record >= 0) raise_error(fault.note);
    memo_in_transaction([&] {
        for (int i = 0; i < table.count(); ++i) {
            const TMemoRecdX* r = table.get_item(i);
            if (r && r->checked) insert_contact(outlook_contact(table, *r, mapped), "получен из адресной книги MS Outlook");
        }
    });
}

void ImportCsvContacts(TMemoTableX& rows, TMemoTableX& map) {
    std::map<int, int> own;                            // -1 .. -6: the rows table's field
    std::vector<std::pair<std::string, int>> mapped;   // adtp_id, field
    for (int i = 0; i < map.count(); ++i) {
        const TMemoRecdX* m = map.get_item(i);
        if (!m->checked) continue;
        const int type = m->getintbyname("adtp_id");
        const int field = rows.fieldindex(m->gettextbyname("csv_field"));
        if (type < 0)
            own[type] = field;
        else
            mapped.emplace_back(std::to_string(type), field);
    }
    auto of = [&](const TMemoRecdX& r, int code) {
        const auto it = own.find(code);
        return it == own.end() ? std::string() : text_of(r, it->second);
    };
    std::vector<contact_values> lines;
    for (int i = 0; i < rows.count(); ++i) {
        const TMemoRecdX& r = *rows.get_item(i);
        if (!r.checked) continue;
        contact_values c{of(r, -2), of(r, -1), of(r, -3), of(r, -4), of(r, -5), of(r, -6), {}};
        for (const auto& [type, f] : mapped) c.addresses.emplace_back(type, text_of(r, f));
        lines.push_back(std::move(c));
    }
    insert_all(lines, "получен из CSV-файла");
}

}  // namespace tb
