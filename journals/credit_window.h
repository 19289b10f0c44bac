#pragma once
#include <memory>
#include <string>

#include "journals/money_window.h"
#include "journals/popup_items.h"

// The journal "Кредиты" with each credit's state of repayment, a filter by
// that state and the credit's payment schedule in the preview; and the
// modal window of one credit's schedule ("График погашения кредита"),
// opened from it with F6, whose printed form lists the payments.
namespace tb {

struct t_cellinfo;

class TV_NacdCredN : public TV_NacdMoneyN {
public:
    explicit TV_NacdCredN(QWidget* owner = nullptr);
    ~TV_NacdCredN() override;

    void InitForm() override;
    void ShowDetail() override;
    void DataChanged() override;
    void LoadAttachments() override;
    void NewRecordDefaults(TParam& params, TMemoRecdX* row) override;
    std::string PreviewBody(TMemoRecdX& record) override;
    void TextEdit1DblClick() override;
    void mg_mainDrawCell(t_grid& grid) override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;

    // The schedule of the current credit (null without one).
    TMemoTableX* Schedule() const { return schedule_.get(); }

protected:
    t_custrept::ptr<t_nacdouts> CreateData() override;

private:
    std::unique_ptr<TMemoTableX> schedule_;
    t_popupitems popup_;
};

class TV_NacdCrdtN : public TV_NacdMoneyN {
public:
    explicit TV_NacdCrdtN(QWidget* owner = nullptr);

    void InitForm() override;
    // No remembered date, no status line: the schedule has no period.
    void AfterLoadLayout() override {}
    void BeforeSaveLayout() override {}
    void DataChanged() override;
    void PrintForm(bool to_printer) override;
    void NewRecordDefaults(TParam& params, TMemoRecdX* row) override;
    std::string PreviewBody(TMemoRecdX& record) override;
    void mg_mainDrawCell(t_grid& grid) override;

    // Keeps the credit's id and shows the window in the mode.
    bool ShowCredit(int mode, const std::string& credit_id);
    const std::string& CreditId() const { return credit_id_; }

protected:
    t_custrept::ptr<t_nacdouts> CreateData() override;

private:
    std::string credit_id_;
};

// The state colour of v_moving_odate in an unselected cell.
void mark_credit_state(t_cellinfo& cell);

}  // namespace tb
