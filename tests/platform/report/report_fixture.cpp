#include "tests/platform/report/report_fixture.h"

#include <QFile>
#include <QRegularExpression>

namespace report_test {

void RowsDataset::first() {
    ++firsts;
    index_ = -1;
    current_ = -1;
    advance();
}

void RowsDataset::next() { advance(); }

// As the program's data set does: the current row is the last one looked
// at, also when the filter skipped it.
void RowsDataset::advance() {
    while (++index_ < static_cast<int>(rows.size())) {
        current_ = index_;
        if (!filter || filter(rows[index_])) return;
    }
}

void RowsDataset::clearCurrent() {
    ++clears;
    current_ = -1;
}

QVariant RowsDataset::value(const QString& name) const {
    if (current_ < 0) return {};
    auto it = rows[current_].find(name);
    return it == rows[current_].end() ? QVariant() : it->second;
}

QString templateXml(const QString& body, const QString& page) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report format=\"tb-report\" version=\"1\">\n") + page +
           QStringLiteral("\n") + body + QStringLiteral("\n</report>\n");
}

QString writeFile(const tbtest::temp_dir& dir, const std::string& name, const QByteArray& data) {
    tbtest::write_file(dir.file(name), data.toStdString());
    return QString::fromStdString(dir.file(name));
}

void loadXml(tb::report::Report& report, const tbtest::temp_dir& dir, const QString& xml) {
    report.loadFromFile(writeFile(dir, "fixture.frf", xml.toUtf8()));
}

QString exactPage() {
    return QStringLiteral(
        "<page size=\"custom\" width=\"127\" height=\"254\" left-margin=\"0\" top-margin=\"0\" right-margin=\"0\" "
        "bottom-margin=\"0\"/>");
}

QString pagedTemplate() {
    return templateXml(QStringLiteral(R"(
  <band kind="report-title" name="Title" height="100">
    <text name="TitleText" x="0" y="0" width="480" height="40" align="center"><line>Остатки на [$date_1]</line></text>
  </band>
  <band kind="page-header" name="Header" height="50" print-on-first-page="0">
    <text name="HeaderText" x="0" y="0" width="480" height="20"><line>Заголовок страницы</line></text>
  </band>
  <band kind="column-header" name="Columns" height="30">
    <text name="ColText" x="0" y="0" width="480" height="20"><line>Наименование</line></text>
  </band>
  <band kind="master-data" name="Rows" height="100" dataset="ds_main">
    <text name="RowText" x="10" y="10" width="300" height="20"><line>Строка [LINE#]: [v_name]</line></text>
  </band>
  <band kind="master-footer" name="Footer" height="100">
    <text name="FooterText" x="0" y="0" width="480" height="20"><line>Итого строк: [LINE#]</line></text>
  </band>
  <band kind="page-footer" name="PageFooter" height="60">
    <text name="PageNo" x="0" y="0" width="480" height="20" align="right"><line>Стр. [PAGE#] из [TOTALPAGES]</line></text>
  </band>
  <band kind="report-summary" name="Summary" height="100">
    <text name="SummaryText" x="0" y="0" width="480" height="20"><line>Конец отчета</line></text>
  </band>)"),
                       exactPage());
}

std::vector<Row> namedRows(int n) {
    std::vector<Row> rows;
    for (int i = 1; i <= n; ++i) rows.push_back({{"v_name", QStringLiteral("Имя %1").arg(i)}});
    return rows;
}

PdfPages readPdfPages(const QString& path) {
    QFile f(path);
    PdfPages out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++out.count;
    for (auto it = box.globalMatch(text); it.hasNext();) {
        auto m = it.next();
        out.boxes.emplace_back(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    }
    return out;
}

}  // namespace report_test
