#include "ui/windows/cust_baza_memo.h"

#include "core/tables/memo_record.h"
#include "ui/controls/panl_x.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/screen.h"

namespace tb {

namespace {

struct busy_cursor {
    busy_cursor() { vcl::Screen::set_cursor(vcl::crHourGlass); }
    ~busy_cursor() { vcl::Screen::set_cursor(vcl::crDefault); }
};

}  // namespace

TV_CustBazaMemoX::TV_CustBazaMemoX(QWidget* owner) : TV_CustDataM(owner) {
    PN_Main = make<TPanlX>(this, "PN_Main");
    PN_Main->setBevelOuter(bvNone);
    PN_Main->setAlign(vcl::alClient);
    mg_main = make<TMemoGridX>(PN_Main, "mg_main");
    mg_main->ShowHint = true;
    vcl::set_align(mg_main, vcl::alClient);
    SetMainGrid(mg_main);
    // The grid covers the panel.
    PN_Main->set_opaque(true);
}

// A grid's handlers call into the window that set them: they go when the
// grid stops being the main one, and when the window goes before its grids.
void TV_CustBazaMemoX::ForgetMainGrid() {
    QObject::disconnect(main_grid_gone_);
    if (!main_grid_) return;
    main_grid_->OnRowChange = nullptr;
    main_grid_->OnDataChange = nullptr;
}

TV_CustBazaMemoX::~TV_CustBazaMemoX() {
    if (main_grid_) main_grid_->settable(nullptr);
    ForgetMainGrid();
}

void TV_CustBazaMemoX::SetMainGrid(t_grid* grid) {
    if (main_grid_ != grid) ForgetMainGrid();
    main_grid_ = grid;
    if (!grid) return;
    QObject::disconnect(main_grid_gone_);
    main_grid_gone_ = QObject::connect(grid, &QObject::destroyed, this, [this] { main_grid_ = nullptr; });
    grid->OnRowChange = [this](t_grid&) { MainRowChange(); };
    grid->OnDataChange = [this](t_grid& sender) { mg_mainDataChange(&sender); };
}

void TV_CustBazaMemoX::ClearDetailParams() {
    TMemoTableX* t = main_grid_ ? main_grid_->table() : nullptr;
    if (!t) return;
    TParam* params = GetParams();
    for (int i = 0; i < t->fieldcount(); ++i) params->setvalue("det_" + t->fields(i)->name, "null");
}

void TV_CustBazaMemoX::RecordToParams(const std::string& prefix) {
    TMemoRecdX* record = main_grid_ && main_grid_->rowcount() > 0 ? main_grid_->currecord() : nullptr;
    if (!record) {
        NoCurrentRecord();
        return;
    }
    TV_CustFormX::RecordToParams(prefix, *GetParams(), *record);
}

void TV_CustBazaMemoX::SetDetailParams() { RecordToParams("det_"); }

void TV_CustBazaMemoX::NoCurrentRecord() {}

void TV_CustBazaMemoX::RowChanged() {}

void TV_CustBazaMemoX::ShowGrids(const std::vector<t_grid*>& grids, const std::vector<vcl::Align>& alignments) {
    TV_CustDataM::ShowGrids(grids, alignments);
    if (!grids.empty()) SetMainGrid(grids.front());
}

t_grid* TV_CustBazaMemoX::CurrentGrid() {
    t_grid* grid = TV_CustDataM::CurrentGrid();
    return grid ? grid : main_grid_;
}

void TV_CustBazaMemoX::Refresh(int level) {
    busy_cursor busy;
    t_grid* grid = main_grid_;
    if (grid) grid->savepos();
    StoreAtoms();
    BeforeRefresh();
    if (data && table) {
        // A long load lets the windows repaint: the grid must not paint the
        // records the load replaces. A failed load still lists what is left.
        const bool bound = grid && grid->table() == table.get() && level >= 2;
        if (bound) grid->forgetrows();
        try {
            LoadData(level);
        } catch (...) {
            if (bound) {
                try {
                    grid->datachanged();
                } catch (...) {
                }
            }
            throw;
        }
    } else if (table && level != 0) {
        table->showall();
    }
    if (grid) {
        if (grid->table() != table.get())
            grid->settable(table.get());
        else
            grid->datachanged();
        grid->restorepos();
    }
}

void TV_CustBazaMemoX::BT_DetlClick() {
    if (main_grid_ && main_grid_->table()) SetDetailParams();
    TV_CustDataM::BT_DetlClick();
}

void TV_CustBazaMemoX::MainRowChange() {
    ShowRowStatus(main_grid_);
    RowChanged();
}

void TV_CustBazaMemoX::mg_mainDataChange(t_grid* sender) {
    if (sender && sender->table()) DataChanged();
}

}  // namespace tb
