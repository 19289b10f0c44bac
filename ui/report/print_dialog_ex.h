#pragma once
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
#include <QDialog>
class QRadioButton;
class QSpinBox;

// The extended print dialog: the printer, the print range (all pages, the
// selection, page numbers or the current page), copies, collation and print
// to file. Confirming makes the chosen printer the platform printer.
namespace tb {

class TPrintExDialog {
public:
    // Options.
    enum : unsigned {
        poPrintToFile = 1,          // the print-to-file box is shown
        poPageNums = 2,             // page numbers may be chosen
        poSelection = 4,            // the selection may be chosen
        poWarning = 8,              // warn when there is no printer
        poDisablePrintToFile = 16,  // the print-to-file box is shown disabled
    };
    // Print ranges.
    enum { prAllPages = 0, prSelection = 1, prPageNums = 2, prCurrentPage = 3 };

    int FromPage = 0;
    int ToPage = 0;
    bool Collate = false;
    unsigned Options = 0;
    bool PrintToFile = false;
    int PrintRange = prAllPages;
    int MinPage = 0;
    int MaxPage = 0;
    int Copies = 1;
    // The window that owns the dialog while it is open.
    QWidget* Owner = nullptr;

    // True when the user chose to print; the fields then hold the choice.
    bool Execute();

    // While Execute runs: the dialog and its controls (tests drive them).
    QDialog* dialog() const { return dialog_; }
    QComboBox* printer_box() const { return printer_; }
    QRadioButton* range_button(int range) const;
    QSpinBox* from_box() const { return from_; }
    QSpinBox* to_box() const { return to_; }
    QSpinBox* copies_box() const { return copies_; }
    QCheckBox* collate_box() const { return collate_; }
    QCheckBox* file_box() const { return file_; }

private:
    QPointer<QDialog> dialog_;
    QComboBox* printer_ = nullptr;
    QRadioButton* ranges_[4] = {};
    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    QCheckBox* file_ = nullptr;
};

}  // namespace tb
