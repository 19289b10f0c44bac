#pragma once
#include <memory>
#include <string>

#include "journals/money_window.h"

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

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void ShowDetail() override;
    void DataChanged() override;
    void RowChanged() override;
    void LoadAttachments() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void mg_mainDrawCell(t_grid& grid) override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;
    void TextEdit1DblClick();

    // The preview of the credit with its schedule rows.
    static std::string PreviewText(const TMemoRecdX* r, const TMemoTableX* schedule);
    // The schedule of the current credit (null without one).
    TMemoTableX* Schedule() const { return schedule_.get(); }

private:
    std::unique_ptr<TMemoTableX> schedule_;
};

class TV_NacdCrdtN : public TV_NacdMoneyN {
public:
    explicit TV_NacdCrdtN(QWidget* owner = nullptr);

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void AfterLoadLayout() override {}
    void BeforeSaveLayout() override {}
    void PrintForm(bool to_printer) override;
    void RowChanged() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void mg_mainDrawCell(t_grid& grid) override;

    // Keeps the credit's id and shows the window in the mode.
    bool ShowCredit(int mode, const std::string& credit_id);
    const std::string& CreditId() const { return credit_id_; }

    static std::string PreviewText(const TMemoRecdX* r);

private:
    std::string credit_id_;
};

// The state colour of v_moving_odate in an unselected cell.
void mark_credit_state(t_cellinfo& cell);

}  // namespace tb
