#include "platform/automation/vcard.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>

#include "core/base/utf8.h"

namespace tb {

namespace {

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

bool name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool valid_name(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!name_char(c)) return false;
    return true;
}

// The physical lines, at CR LF, LF or CR.
std::vector<std::string_view> physical_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The part of a content line before its value's ":", quotes respected;
// npos when there is no such ":" or a quote is left open.
std::size_t value_colon(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == ':' && !quoted) return i;
    }
    return std::string_view::npos;
}

bool quoted_printable_line(std::string_view line) {
    const std::size_t colon = value_colon(line);
    if (colon == std::string_view::npos) return false;
    const std::string head = upper(line.substr(0, colon));
    return head.find("QUOTED-PRINTABLE") != std::string::npos;
}

// Logical lines: a line that begins with a blank or a tab continues the one
// before it (the blank is dropped); a quoted-printable value whose line
// ends with "=" goes on at the start of the next line.
std::vector<std::string> unfold(std::string_view text) {
    std::vector<std::string> out;
    bool soft_break = false;
    for (std::string_view line : physical_lines(text)) {
        if (!out.empty() && soft_break) {
            out.back().pop_back();   // the "=" of the soft break
            out.back() += line;
        } else if (!out.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            out.back() += line.substr(1);
        } else if (line.empty()) {
            soft_break = false;
            continue;
        } else {
            out.emplace_back(line);
        }
        soft_break = !out.back().empty() && out.back().back() == '=' && quoted_printable_line(out.back());
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool decode_quoted_printable(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '=') {
            out += in[i];
            continue;
        }
        const int hi = i + 1 < in.size() ? hex_digit(in[i + 1]) : -1;
        const int lo = i + 2 < in.size() ? hex_digit(in[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// The bytes in the named character set as UTF-8, through ICU's converters;
// false for a set ICU does not know or bytes that are no text of it.
bool charset_to_utf8(const std::string& charset, std::string_view bytes, std::string& out) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> conv(ucnv_open(charset.c_str(), &status), ucnv_close);
    if (U_FAILURE(status) || !conv) return false;
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    std::u16string wide(bytes.size() * 2 + 1, u'\0');
    const int32_t n = ucnv_toUChars(conv.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return false;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, wide.data(), n, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    status = U_ZERO_ERROR;
    out.assign(static_cast<std::size_t>(length), '\0');
    u_strToUTF8(out.data(), length, nullptr, wide.data(), n, &status);
    return U_SUCCESS(status);
}

// Splits at each separator outside double quotes.
std::vector<std::string_view> split_outside_quotes(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') quoted = !quoted;
        else if (s[i] == separator && !quoted) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

std::string without_quotes(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '"') out += c;
    return out;
}

// Undoes the value escapes: \n and \N a line feed, "\," ",", "\;" ";",
// "\\" "\"; a backslash before any other character stands for that
// character.
std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'n' || c == 'N' ? '\n' : c;
    }
    return out;
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool parse_property(const std::string& line, vcard_property& p, std::string* error) {
    const std::size_t colon = value_colon(line);
    if (colon == std::string::npos) return fail(error, "no value in line \"" + line + "\"");
    const std::vector<std::string_view> head = split_outside_quotes(std::string_view(line).substr(0, colon), ';');
    std::string_view name = head[0];
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        p.group = std::string(name.substr(0, dot));
        name = name.substr(dot + 1);
        if (!valid_name(p.group)) return fail(error, "bad group in line \"" + line + "\"");
    }
    if (!valid_name(name)) return fail(error, "bad name in line \"" + line + "\"");
    p.name = upper(name);
    for (std::size_t i = 1; i < head.size(); ++i) {
        const std::string_view param = head[i];
        const std::size_t eq = param.find('=');
        const std::string_view pname = eq == std::string_view::npos ? std::string_view("TYPE") : param.substr(0, eq);
        const std::string_view pvalue = eq == std::string_view::npos ? param : param.substr(eq + 1);
        if (!valid_name(pname) || (eq == std::string_view::npos && !valid_name(pvalue)))
            return fail(error, "bad parameter in line \"" + line + "\"");
        p.params.emplace_back(upper(pname), without_quotes(pvalue));
    }

    std::string bytes = line.substr(colon + 1);
    if (iequal(p.param("ENCODING"), "QUOTED-PRINTABLE")) {
        std::string decoded;
        if (!decode_quoted_printable(bytes, decoded)) return fail(error, "bad quoted-printable in " + p.name);
        bytes = std::move(decoded);
    }
    const std::string charset = p.param("CHARSET");
    if (!charset.empty() && !iequal(charset, "UTF-8")) {
        if (!charset_to_utf8(charset, bytes, p.value)) return fail(error, "not " + charset + " text in " + p.name);
    } else if (!utf8::valid(bytes)) {
        return fail(error, "not UTF-8 text in " + p.name);
    } else {
        p.value = std::move(bytes);
    }
    return true;
}

}  // namespace

std::string vcard_property::param(std::string_view wanted) const {
    for (const auto& [n, v] : params)
        if (n == wanted) return v;
    return {};
}

bool vcard_property::has_param(std::string_view wanted, std::string_view value) const {
    for (const auto& [n, v] : params) {
        if (n != wanted) continue;
        for (std::string_view one : split_outside_quotes(v, ','))
            if (iequal(one, value)) return true;
    }
    return false;
}

std::string vcard_property::text() const { return unescape(value); }

std::vector<std::string> vcard_property::components() const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == ';') {
            parts.push_back(unescape(std::string_view(value).substr(start, i - start)));
            start = i + 1;
        }
    }
    parts.push_back(unescape(std::string_view(value).substr(start)));
    return parts;
}

const vcard_property* vcard::first(std::string_view name) const {
    for (const vcard_property& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

std::string vcard::text(std::string_view name) const {
    const vcard_property* p = first(name);
    return p ? p->text() : std::string();
}

bool parse_vcard(std::string_view text, vcard& card, std::string* error) {
    card = vcard{};
    const std::vector<std::string> lines = unfold(text);
    if (lines.empty() || !iequal(lines.front(), "BEGIN:VCARD")) return fail(error, "no BEGIN:VCARD line");
    if (lines.size() < 2 || !iequal(lines.back(), "END:VCARD")) return fail(error, "no END:VCARD line");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        vcard_property p;
        if (!parse_property(lines[i], p, error)) return false;
        if (p.name == "BEGIN" || p.name == "END") return fail(error, "a card inside the card");
        if (p.name == "VERSION") {
            if (!card.version.empty()) return fail(error, "two VERSION lines");
            card.version = p.value;
            continue;
        }
        card.properties.push_back(std::move(p));
    }
    if (card.version != "3.0" && card.version != "4.0")
        return fail(error, card.version.empty() ? "no VERSION line" : "version " + card.version);
    return true;
}

std::string vcard_escape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            out += "\\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace tb
