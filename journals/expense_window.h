#pragma once
#include <memory>
#include <string>

#include "journals/money_window.h"
#include "journals/popup_items.h"

class QFrame;

// The journal of expenses: the money journal with the goods of the current
// expense in its preview, the goods list (F6) after which the expense's
// amount may follow its lines, the recalculation command and the printed
// listing.
namespace tb {

class TV_NacdOutsN : public TV_NacdMoneyN {
public:
    explicit TV_NacdOutsN(QWidget* owner = nullptr);
    ~TV_NacdOutsN() override;

    QFrame* Bevel2 = nullptr;

    void PrintForm(bool to_printer) override;
    void ShowDetail() override;
    void LoadAttachments() override;
    void AppendRecord() override;
    void NewRecordDefaults(TParam& params, TMemoRecdX* row) override;
    std::string PreviewBody(TMemoRecdX& record) override;
    void TextEdit1DblClick() override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;

    // The popup's "Пересчитать сумму".
    void RecalcDocumentSum();
    // The goods lines of the current document (null without one).
    TMemoTableX* Goods() const { return goods_.get(); }

protected:
    t_custrept::ptr<t_nacdouts> CreateData() override;

private:
    // recalc_move of the current expense, the row re-read.
    void Recalculate();
    // The row repainted and its preview rebuilt.
    void ShowRowAgain();

    std::unique_ptr<TMemoTableX> goods_;
    t_popupitems popup_;
};

}  // namespace tb
