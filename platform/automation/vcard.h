#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A strict reader of one vCard of version 3.0 or 4.0, the form in which the
// mail clients keep their contacts: folded lines are joined, each content
// line is split into group, name, parameters and value, and the value is
// decoded to UTF-8 (quoted-printable and a CHARSET parameter, as older
// writers still leave them). Escapes in values are kept until a value is
// read as text or as components.
namespace tb {

struct vcard_property {
    std::string group;   // "item1" of "item1.EMAIL"; empty when there is none
    std::string name;    // upper case
    // Parameter names in upper case, values as written without their quotes;
    // a bare parameter ("TEL;CELL:") is a TYPE.
    std::vector<std::pair<std::string, std::string>> params;
    std::string value;   // UTF-8, escapes kept

    // The first value of the parameter; empty when it is missing.
    std::string param(std::string_view name) const;
    // True when one of the parameter's comma-separated values equals the
    // value, case ignored.
    bool has_param(std::string_view name, std::string_view value) const;
    // The value as text, its escapes undone.
    std::string text() const;
    // The components of a structured value (N, ADR, ORG), split at each
    // ";" that is not escaped, their escapes undone.
    std::vector<std::string> components() const;
};

struct vcard {
    std::string version;                      // "3.0" or "4.0"
    std::vector<vcard_property> properties;   // in the card's order, without BEGIN, VERSION and END

    // The first property of the name (upper case); null when there is none.
    const vcard_property* first(std::string_view name) const;
    // The first property's text; empty when there is none.
    std::string text(std::string_view name) const;
};

// Reads one card. False when the text is no vCard 3.0 or 4.0 or breaks its
// rules (no BEGIN or END line, a line without a name and ":", an
// unterminated quote, a bad quoted-printable sequence, text that is no valid
// UTF-8 or no text of its CHARSET); `error` then says why, in English.
bool parse_vcard(std::string_view text, vcard& card, std::string* error = nullptr);

// Escapes a text for a vCard value (\ , ; and line breaks).
std::string vcard_escape(std::string_view text);

}  // namespace tb
