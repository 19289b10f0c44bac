#pragma once
#include <QPointer>

#include <string>

#include "books/book_window.h"

// The book "Схемы прав": the named rights schemes and, for the current
// scheme, the assignment of the actions it allows (F6).
namespace tb {

class TV_BookShemN : public TV_CustBookN {
public:
    explicit TV_BookShemN(QWidget* owner = nullptr);

    TButnX* BT_Schm = nullptr;

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void CheckRights() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void EditRecord() override;
    void ShortcutAction(int key, unsigned shift, t_action& action) override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;

    // The actions of the current scheme through "param ctrl", written in one
    // transaction; the user's rights are read again afterwards.
    void BT_SchmClick();
    void mg_mainDrawCell(t_grid& grid);

private:
    QPointer<QAction> schm_item_;
    QPointer<QAction> schm_separator_;
};

void ShowBookShem();

}  // namespace tb
