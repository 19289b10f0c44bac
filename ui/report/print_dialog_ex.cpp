#include "ui/report/print_dialog_ex.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/report/report_text.h"
#include "ui/report/platform_printer.h"
#include "ui/vcl/application.h"

namespace tb {

using report::tr_text;

QRadioButton* TPrintExDialog::range_button(int range) const {
    return range >= 0 && range < 4 ? ranges_[range] : nullptr;
}

bool TPrintExDialog::Execute() {
    report::ReportPrinter& printer = platform_printer();
    const std::vector<report::PrinterEntry> printers = report::ReportPrinter::printers();

    QDialog dlg(Owner ? Owner->window() : nullptr);
    dlg.setObjectName(QStringLiteral("PrintExDialog"));
    dlg.setWindowTitle(tr_text("Печать", "Print"));
    auto* top = new QVBoxLayout(&dlg);

    auto* printer_group = new QGroupBox(tr_text("Принтер", "Printer"), &dlg);
    auto* pl = new QFormLayout(printer_group);
    printer_ = new QComboBox(printer_group);
    printer_->setObjectName(QStringLiteral("printer"));
    for (const report::PrinterEntry& e : printers) printer_->addItem(e.name);
    printer_->setCurrentIndex(printer.index());
    pl->addRow(tr_text("Имя:", "Name:"), printer_);
    file_ = new QCheckBox(tr_text("Печать в файл", "Print to file"), printer_group);
    file_->setObjectName(QStringLiteral("printToFile"));
    file_->setChecked(PrintToFile);
    file_->setVisible((Options & poPrintToFile) != 0 || (Options & poDisablePrintToFile) != 0);
    file_->setEnabled((Options & poDisablePrintToFile) == 0);
    pl->addRow(QString(), file_);
    top->addWidget(printer_group);

    auto* middle = new QHBoxLayout;
    auto* range_group = new QGroupBox(tr_text("Страницы", "Page range"), &dlg);
    auto* rl = new QVBoxLayout(range_group);
    auto* buttons = new QButtonGroup(range_group);
    const char* names[4] = {"rangeAll", "rangeSelection", "rangePages", "rangeCurrent"};
    const QString captions[4] = {tr_text("Все", "All"), tr_text("Выделенный фрагмент", "Selection"),
                                 tr_text("Страницы:", "Pages:"), tr_text("Текущая страница", "Current page")};
    for (int i = 0; i < 4; ++i) {
        ranges_[i] = new QRadioButton(captions[i], range_group);
        ranges_[i]->setObjectName(QString::fromLatin1(names[i]));
        buttons->addButton(ranges_[i], i);
    }
    ranges_[prSelection]->setEnabled((Options & poSelection) != 0);
    ranges_[prPageNums]->setEnabled((Options & poPageNums) != 0);
    rl->addWidget(ranges_[prAllPages]);
    rl->addWidget(ranges_[prCurrentPage]);
    rl->addWidget(ranges_[prSelection]);
    auto* pages_row = new QHBoxLayout;
    pages_row->addWidget(ranges_[prPageNums]);
    from_ = new QSpinBox(range_group);
    from_->setObjectName(QStringLiteral("fromPage"));
    to_ = new QSpinBox(range_group);
    to_->setObjectName(QStringLiteral("toPage"));
    for (QSpinBox* s : {from_, to_}) s->setRange(std::max(MinPage, 0), std::max({MaxPage, MinPage, 0}));
    from_->setValue(FromPage);
    to_->setValue(ToPage);
    pages_row->addWidget(from_);
    pages_row->addWidget(new QLabel(tr_text("по", "to"), range_group));
    pages_row->addWidget(to_);
    rl->addLayout(pages_row);
    const int start_range = PrintRange >= 0 && PrintRange < 4 ? PrintRange : prAllPages;
    ranges_[ranges_[start_range]->isEnabled() ? start_range : prAllPages]->setChecked(true);
    // Typing a page number chooses the page range.
    for (QSpinBox* s : {from_, to_})
        QObject::connect(s, &QSpinBox::valueChanged, ranges_[prPageNums], [this] {
            if (ranges_[prPageNums]->isEnabled()) ranges_[prPageNums]->setChecked(true);
        });
    middle->addWidget(range_group);

    auto* copies_group = new QGroupBox(tr_text("Копии", "Copies"), &dlg);
    auto* cl = new QFormLayout(copies_group);
    copies_ = new QSpinBox(copies_group);
    copies_->setObjectName(QStringLiteral("copies"));
    copies_->setRange(1, 9999);
    copies_->setValue(std::max(Copies, 1));
    cl->addRow(tr_text("Число копий:", "Number of copies:"), copies_);
    collate_ = new QCheckBox(tr_text("Разобрать по копиям", "Collate"), copies_group);
    collate_->setObjectName(QStringLiteral("collate"));
    collate_->setChecked(Collate);
    cl->addRow(QString(), collate_);
    middle->addWidget(copies_group);
    top->addLayout(middle);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    box->button(QDialogButtonBox::Ok)->setText(tr_text("Печать", "Print"));
    box->button(QDialogButtonBox::Cancel)->setText(tr_text("Отмена", "Cancel"));
    QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    top->addWidget(box);

    dialog_ = &dlg;
    struct forget {
        TPrintExDialog& d;
        ~forget() {
            d.dialog_ = nullptr;
            d.printer_ = nullptr;
            for (QRadioButton*& r : d.ranges_) r = nullptr;
            d.from_ = d.to_ = d.copies_ = nullptr;
            d.collate_ = d.file_ = nullptr;
        }
    } later{*this};

    vcl::run_modal_hook(&dlg);
    if (dlg.exec() != QDialog::Accepted) return false;

    if (printer_->currentIndex() >= 0) printer.select(printer_->currentIndex());
    Collate = collate_->isChecked();
    PrintToFile = file_->isChecked();
    PrintRange = prAllPages;
    for (int r : {prSelection, prPageNums, prCurrentPage})
        if (ranges_[r]->isChecked()) PrintRange = r;
    FromPage = from_->value();
    ToPage = to_->value();
    if (PrintRange == prPageNums && ToPage > MaxPage) ToPage = FromPage;
    Copies = copies_->value();
    return true;
}

}  // namespace tb
