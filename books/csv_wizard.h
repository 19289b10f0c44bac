#pragma once
#include <QStackedWidget>

#include <functional>

#include "ui/vcl/form.h"

// The two-step wizard of a contacts import from a text file: step 1 maps
// each target (a field of the contact or an address type) to a column of the
// file, proposing the columns whose header is the target's expected text;
// step 2 shows the file's lines by the contact's name with check marks. The
// caller owns the three tables; its import runs on "Импорт" while the
// wizard is open, so that a refused import (a character the database cannot
// store) is shown and the lines can be mended or unmarked.
namespace tb {

class TButtonX;
class TMemoGridX;
class TMemoTableX;
class TPanlX;

class TV_FormPcsvN : public vcl::Form {
public:
    // columns: csv_name, csv_field; rows: one field per column; map:
    // adtp_id, adtp_csv, impt_csv, csv_field. True after "Импорт" and the
    // import went through.
    static bool Open(TMemoTableX* columns, TMemoTableX* rows, TMemoTableX* map,
                     const std::function<void()>& import = {});

    TV_FormPcsvN(TMemoTableX* columns, TMemoTableX* rows, TMemoTableX* map, QWidget* parent = nullptr);
    ~TV_FormPcsvN() override;

    QStackedWidget* Notebook1 = nullptr;
    TMemoGridX* MemoGridX1 = nullptr;
    TMemoGridX* MemoGridX2 = nullptr;
    TPanlX* PanlX1 = nullptr;
    TPanlX* PanlX2 = nullptr;
    TButtonX* Button1 = nullptr;
    TButtonX* Button2 = nullptr;
    TButtonX* Button3 = nullptr;
    TButtonX* Button4 = nullptr;

    // The obvious matches: a column whose header equals the target's text
    // (Latin letters in any case), the last one winning; the name always
    // checked, others when they got a column.
    void ProposeMapping();
    void MemoGridX1GetPickTable();
    void MemoGridX1SetPickValue();
    // To step 2: the name checked again; a checked target without a column
    // is refused with its name.
    void Button2Click();
    void Button4Click();

private:
    TMemoTableX* columns_;
    TMemoTableX* rows_;
    TMemoTableX* map_;
    std::function<void()> import_;
};

}  // namespace tb
