#pragma once
// The central bank's daily feed as the bank writes it (windows-1251, one
// Valute per currency), for tests that serve it from the scripted server.
#include <string>
#include <vector>

#include "core/base/utf8.h"

namespace nettest {

struct valute {
    std::string code, nominal, name, value;
};

inline std::string rate_feed(const std::vector<valute>& rows, const std::string& date = "02.03.2024") {
    std::string s = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><ValCurs Date=\"" + date +
                    "\" name=\"Foreign Currency Market\">";
    int id = 1;
    for (const valute& v : rows) {
        std::string name;
        if (!tb::utf8::to_cp1251(v.name, name)) name = "?";
        s += "<Valute ID=\"R0" + std::to_string(id++) + "\"><NumCode>001</NumCode><CharCode>" + v.code +
             "</CharCode><Nominal>" + v.nominal + "</Nominal><Name>" + name + "</Name><Value>" + v.value +
             "</Value><VunitRate>1</VunitRate></Valute>";
    }
    return s + "</ValCurs>";
}

inline const char* const feed_modified = "Sat, 02 Mar 2024 10:00:00 GMT";

}  // namespace nettest
