#pragma once
#include <QPointer>

#include <string>
#include <vector>

#include "ui/vcl/form.h"
#include "ui/windows/grid_dialogs.h"

class QComboBox;
class QFrame;

// The find dialog of the grids: a text (with its history), the column to
// search, case, whole value and the direction. The search runs through the
// grid's find operations; the dialog keeps its last search for "find
// again". One dialog serves every grid and is reused.
namespace tb {

class t_grid;
class TLablX;
class TChkbX;
class TPanlX;
class TButtonX;

class TV_FormMemoFindX : public vcl::Form {
public:
    // Words of a search text that are kept, and the characters of each.
    static constexpr int words_max = 10;
    static constexpr std::size_t word_size = 255;
    // The history holds fewer than this many texts.
    static constexpr int history_max = 15;

    explicit TV_FormMemoFindX(QWidget* parent = nullptr);
    ~TV_FormMemoFindX() override;

    TLablX* LB_Name = nullptr;
    QComboBox* CB_Find = nullptr;
    TLablX* LB_Labl = nullptr;
    QComboBox* CB_Fild = nullptr;
    TChkbX* CK_Case = nullptr;
    TChkbX* CK_Hole = nullptr;
    TLablX* LB_Dirc = nullptr;
    QComboBox* CB_Dirc = nullptr;
    TPanlX* PanlX1 = nullptr;
    QFrame* Bevel1 = nullptr;
    TButtonX* BT_Okey = nullptr;
    TButtonX* BT_Cans = nullptr;

    // Set by the list window before each search: told the grid, the field,
    // whether a row was found and the text.
    t_findresult result;

    // The dialog on the grid; true when closed with OK, whether or not a row
    // was found. Raises "Нет данных для поиска.  " for no grid or a grid
    // without a table.
    bool execute(t_grid* grid);
    // Repeats the last search from the current row.
    void findagain();

    // The last search.
    t_grid* grid() const;
    const std::string& fieldname() const { return fieldname_; }
    int fieldindex() const { return fieldindex_; }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& words() const { return words_; }
    int direction() const { return direction_; }
    bool casesensitive() const { return case_; }
    bool wholevalue() const { return whole_; }

    // Does the row of the grid match the last search?
    bool matches(int index) const;

    void FormActivate();
    void CB_FildChange();

protected:
    bool event(QEvent* e) override;

private:
    void take_search();
    void run_search(bool again);

    QPointer<t_grid> grid_;
    std::string fieldname_;
    int fieldindex_ = -1;
    std::string text_;
    std::vector<std::string> words_;
    int direction_ = 2;
    bool case_ = false;
    bool whole_ = false;
};

}  // namespace tb
