#pragma once
// A small reader of .xlsx files for the tests: the members are taken out
// with "unzip -p", the sheet, shared strings and styles read with Qt's XML
// reader. Enough to check what the spreadsheet export wrote.
#include <QString>
#include <QXmlStreamReader>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace xlsxtest {

inline std::string unzip_member(const std::string& file, const std::string& member) {
    auto quote = [](const std::string& s) {
        std::string out = "'";
        for (char c : s) {
            if (c == '\'')
                out += "'\\''";
            else
                out += c;
        }
        return out + "'";
    };
    const std::string cmd = "unzip -p " + quote(file) + " " + quote(member) + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run unzip");
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

struct cell_style {
    bool bold = false;
    bool grey = false;
    std::string align;     // "left", "right", "center" or empty
    std::string numfmt;    // the format code; empty for General
};

struct cell {
    std::string type;      // "s" shared string, "str"/"inlineStr", "" number
    int style = 0;
    std::string value;     // the <v> text
    bool formula = false;  // an <f> element
};

struct book {
    std::map<std::string, cell> cells;   // by reference ("A1")
    std::vector<std::string> strings;
    std::vector<cell_style> styles;
    std::map<int, double> widths;        // by column number (1 = A)
    std::string active_cell;
    bool any_formula = false;

    bool has(const std::string& ref) const { return cells.count(ref) > 0; }
    // The cell's text: its shared string, or its value.
    std::string text(const std::string& ref) const {
        auto it = cells.find(ref);
        if (it == cells.end()) return {};
        if (it->second.type == "s") return strings.at(std::stoul(it->second.value));
        return it->second.value;
    }
    bool is_number(const std::string& ref) const {
        auto it = cells.find(ref);
        return it != cells.end() && it->second.type.empty() && !it->second.value.empty();
    }
    double number(const std::string& ref) const { return std::stod(cells.at(ref).value); }
    cell_style style(const std::string& ref) const {
        auto it = cells.find(ref);
        const int s = it == cells.end() ? 0 : it->second.style;
        return s >= 0 && s < static_cast<int>(styles.size()) ? styles[static_cast<std::size_t>(s)] : cell_style{};
    }
};

inline book read_book(const std::string& path) {
    book b;
    const std::string sheet = unzip_member(path, "xl/worksheets/sheet1.xml");
    if (sheet.empty()) throw std::runtime_error("no sheet in " + path);
    {
        QXmlStreamReader x(QByteArray::fromStdString(sheet));
        std::string ref;
        bool in_v = false, in_is = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                if (n == u"c") {
                    ref = x.attributes().value("r").toString().toStdString();
                    cell c;
                    c.type = x.attributes().value("t").toString().toStdString();
                    c.style = x.attributes().value("s").toInt();
                    b.cells[ref] = c;
                } else if (n == u"v") {
                    in_v = true;
                } else if (n == u"is") {
                    in_is = true;
                } else if (n == u"t" && in_is) {
                    b.cells[ref].value = x.readElementText().toStdString();
                } else if (n == u"f") {
                    b.cells[ref].formula = true;
                    b.any_formula = true;
                } else if (n == u"col") {
                    const int lo = x.attributes().value("min").toInt(), hi = x.attributes().value("max").toInt();
                    for (int k = lo; k <= hi; ++k) b.widths[k] = x.attributes().value("width").toDouble();
                } else if (n == u"selection") {
                    b.active_cell = x.attributes().value("activeCell").toString().toStdString();
                }
            } else if (x.isEndElement()) {
                if (x.name() == u"v") in_v = false;
                if (x.name() == u"is") in_is = false;
            } else if (x.isCharacters() && in_v) {
                b.cells[ref].value += x.text().toString().toStdString();
            }
        }
    }
    {
        QXmlStreamReader x(QByteArray::fromStdString(unzip_member(path, "xl/sharedStrings.xml")));
        bool in_si = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                in_si = true;
                b.strings.emplace_back();
            } else if (x.isEndElement() && x.name() == u"si") {
                in_si = false;
            } else if (x.isStartElement() && x.name() == u"t" && in_si) {
                b.strings.back() += x.readElementText().toStdString();
            }
        }
    }
    {
        std::map<int, std::string> formats = {{1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
        std::vector<bool> bold_fonts, grey_fills;
        QXmlStreamReader x(QByteArray::fromStdString(unzip_member(path, "xl/styles.xml")));
        enum { none, fonts, fills, xfs } section = none;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                if (n == u"numFmt")
                    formats[x.attributes().value("numFmtId").toInt()] =
                        x.attributes().value("formatCode").toString().toStdString();
                else if (n == u"fonts")
                    section = fonts;
                else if (n == u"fills")
                    section = fills;
                else if (n == u"cellXfs")
                    section = xfs;
                else if (n == u"cellStyleXfs")
                    section = none;
                else if (n == u"font" && section == fonts)
                    bold_fonts.push_back(false);
                else if (n == u"b" && section == fonts && !bold_fonts.empty())
                    bold_fonts.back() = true;
                else if (n == u"fill" && section == fills)
                    grey_fills.push_back(false);
                else if (n == u"patternFill" && section == fills && !grey_fills.empty())
                    grey_fills.back() = x.attributes().value("patternType") == u"solid";
                else if (n == u"xf" && section == xfs) {
                    cell_style s;
                    const int font = x.attributes().value("fontId").toInt();
                    const int fill = x.attributes().value("fillId").toInt();
                    const int fmt = x.attributes().value("numFmtId").toInt();
                    s.bold = font < static_cast<int>(bold_fonts.size()) && bold_fonts[static_cast<std::size_t>(font)];
                    s.grey = fill < static_cast<int>(grey_fills.size()) && grey_fills[static_cast<std::size_t>(fill)];
                    s.numfmt = fmt == 0 ? std::string() : formats[fmt];
                    b.styles.push_back(s);
                } else if (n == u"alignment" && section == xfs && !b.styles.empty()) {
                    b.styles.back().align = x.attributes().value("horizontal").toString().toStdString();
                }
            } else if (x.isEndElement() && (x.name() == u"fonts" || x.name() == u"fills" || x.name() == u"cellXfs")) {
                section = none;
            }
        }
    }
    return b;
}

}  // namespace xlsxtest
