#pragma once
#include "core/tables/table_contracts.h"
#include "reports/report_window.h"

// The history journal of a period, newest first, with the name of the user
// behind each entry and an icon for its code.
namespace tb {

class t_servhist : public t_custrept {
public:
    using t_custrept::t_custrept;
    bool insert() override { return false; }
    bool insertitem() override { return false; }
    bool update(t_record*) override { return false; }
    bool delete_(t_record*) override { return false; }
    void init() override {}
    void load() override;
    void afterload() override {}
    void filter() override;
    void done() override {}
};

// The shared bitmap of a journal entry's code.
const char* history_bitmap(int code);

class TV_ServHistN : public TV_ReptCustN {
public:
    explicit TV_ServHistN(QWidget* owner = nullptr);
    void DataChanged() override;

protected:
    void InitReport() override;
    void mg_mainDrawCell(t_grid& grid) override;
};

}  // namespace tb
