#include "pages/form_updt.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include "core/base/messages.h"
#include "core/db/ib_base.h"
#include "core/params/help_path.h"
#include "core/tables/memo_table.h"
#include "pages/param_page.h"
#include "shell/input_checks.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/pmenu_m.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/custom_grid.h"
#include "ui/vcl/image_list.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kPageMargin = 12;

bool one_of(const std::string& page, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (page == n) return true;
    return false;
}

// Pages with one "Закрыть" button.
bool close_only(const std::string& page) { return one_of(page, {"param info", "param ccal"}); }

// The first control of the panel in tab order that can take the focus.
QWidget* first_tab_control(QWidget* container) {
    QWidget* w = container->nextInFocusChain();
    for (int guard = 0; w && w != container && guard < 10000; ++guard, w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w)) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(container)) continue;
        return w;
    }
    return nullptr;
}

}  // namespace

TV_FormUpdtN::TV_FormUpdtN(QWidget* owner) : TV_CustModlX(owner) {
    NB_Main = new QStackedWidget(this);
    NB_Main->setObjectName(QStringLiteral("NB_Main"));
    add_component(NB_Main);
    vcl::set_align(NB_Main, vcl::alClient);

    BV_Butn = make<QFrame>(PN_Modl, "BV_Butn");
    BV_Butn->setFrameShape(QFrame::HLine);
    BV_Butn->setFrameShadow(QFrame::Sunken);
    BV_Butn->resize(PN_Modl->width(), 2);
    vcl::set_align(BV_Butn, vcl::alTop);

    pn_butn = make<TPanlX>(PN_Modl, "pn_butn");
    pn_butn->setBevelOuter(bvNone);
    pn_butn->setAreaStyle(asVGradient);
    pn_butn->resize(250, PN_Modl->height() - 2);
    pn_butn->setAlign(vcl::alRight);

    Button1 = make<TButtonX>(pn_butn, "Button1");
    Button1->setText(QStringLiteral("Да"));
    Button1->setDefault(true);
    Button2 = make<TButtonX>(pn_butn, "Button2");
    Button2->setText(QStringLiteral("Отмена"));
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });

    ImageList1 = std::make_unique<vcl::ImageList>();
    AddBitmapToList(*ImageList1, "micalc2");
    PMenuM1 = make<TPMenuM>(this, "PMenuM1");
    PMenuM1->setImages(ImageList1.get());
    PMenuM1->OnGetImageIndex = [](TPMenuM*, QAction*, t_menuimage& image) { image.index = 0; };
    PMenuM1->setownerdraw(true);
}

// The menu goes before the image list it draws from.
TV_FormUpdtN::~TV_FormUpdtN() { delete PMenuM1; }

TMemoTableX& TV_FormUpdtN::Table(int index) {
    if (index < 0 || index >= table_count) raise_error("Неверный номер таблицы страницы " + std::to_string(index));
    auto& slot = tables_[static_cast<std::size_t>(index)];
    if (!slot) slot = std::make_unique<TMemoTableX>();
    return *slot;
}

void TV_FormUpdtN::GetHelpPage(std::string& page) {
    page.clear();
    if (!page_) return;
    const std::string name = page_->HelpPage();
    if (!name.empty()) page = GetHelpPath(name);
}

bool TV_FormUpdtN::CanAccept() {
    if (page_ && page_->HasSave()) {
        CheckPageInput(panel_, page_->StoresTexts());
        if (!page_->Save()) return false;
    }
    // An error of the write keeps the dialog open: the form's close query
    // refuses the close and the application's handler shows the error. The
    // write and the re-read of its row are one transaction, so a failure
    // anywhere leaves nothing written and a second "Да" writes once.
    if (Write) memo_in_transaction(Write);
    return true;
}

void CheckPageInput(QWidget* panel, bool texts) {
    if (!panel) return;
    // In the order of the fields on the page (their creation order).
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (auto* date = dynamic_cast<TDtpkX*>(w)) {
            if (date->isEnabled()) CheckDateField(date);
            continue;
        }
        if (!w->isEnabled()) continue;
        if (auto* number = dynamic_cast<TEditX*>(w)) CheckWholeNumberField(number);
        // A grid's in-place editor checks what is typed into it itself.
        if (!texts || dynamic_cast<InplaceEdit*>(w)) continue;
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->isReadOnly() && line->echoMode() == QLineEdit::Normal) CheckStorableText(line, line->text());
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly()) CheckStorableText(plain, plain->toPlainText());
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->isReadOnly()) CheckStorableText(rich, rich->toPlainText());
        }
    }
}

void TV_FormUpdtN::apply_frame_changes(bool before_load) {
    if (before_load) {
        if (close_only(CurrentPage)) {
            Button2->hide();
            Button1->setText(QStringLiteral("Закрыть"));
        }
        if (one_of(CurrentPage, {"param even", "param shem", "param ctrl", "param imab", "param abls", "param info",
                                 "param note", "param pref", "param tvgr"}))
            BV_Butn->hide();
        if (CurrentPage == "param asel") PN_Modl->hide();
    } else if (CurrentPage == "param trps") {
        PN_Modl->hide();
    }
}

void TV_FormUpdtN::SetupParamPage(const std::string& page) {
    const param_page_entry* entry = find_param_page(page);
    if (!entry) raise_error("Неверно задана страница параметров \"" + page + "\"");
    CurrentPage = entry->name;
    if (!entry->make) raise_error("Cтраница параметров \"" + CurrentPage + "\" не обработана.  ");

    page_ = entry->make(*this);
    const std::string code = CurrentPage.substr(CurrentPage.find(' ') + 1);
    panel_ = new TPanlX(NB_Main);
    panel_->setObjectName(QString::fromStdString("pn_parm" + code));
    panel_->setBevelOuter(bvNone);
    add_component(panel_);
    QSize design = page_->DesignSize();
    panel_->resize(design);
    NB_Main->addWidget(panel_);
    NB_Main->setCurrentWidget(panel_);
    page_->CreateControls(panel_);
    // The page holds all its controls, with the margin its rows start at.
    QRect used;
    for (QWidget* c : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden()) used |= c->geometry();
    design = design.expandedTo(QSize(used.right() + 1 + kPageMargin, used.bottom() + 1 + kPageMargin));

    setCaption(QString::fromStdString(page_->Caption()));
    apply_frame_changes(true);
    page_->Load();
    apply_frame_changes(false);

    // The dialog takes the page's size, the button panel below it.
    NB_Main->resize(design);
    const int client_width = design.width();
    const int client_height = design.height() + (PN_Modl->isHidden() ? 0 : PN_Modl->height());
    resize(client_width, client_height);
    const int button_panel = client_width / 2 + 90;
    pn_butn->resize(button_panel, pn_butn->height());
    const int top = (PN_Modl->height() - 2 - kButtonHeight) / 2;
    Button2->setGeometry(button_panel - kButtonWidth - 10, top, kButtonWidth, kButtonHeight);
    const int first_left = button_panel - 2 * kButtonWidth - 18;
    if (close_only(CurrentPage))
        Button1->setGeometry(first_left + kButtonWidth / 2 + 4, top, kButtonWidth, kButtonHeight);
    else
        Button1->setGeometry(first_left, top, kButtonWidth, kButtonHeight);

    if (QWidget* first = first_tab_control(panel_)) {
        QWidget* target = first;
        if (auto* tabs = qobject_cast<QTabWidget*>(first))
            if (QWidget* inner = tabs->currentWidget() ? first_tab_control(tabs->currentWidget()) : nullptr)
                target = inner;
        target->setFocus();
    }

    const TParam* list = HasParams() ? GetParams() : nullptr;
    if (list && list->exists("mode") && list->getvalue("mode") == "append")
        setCaption(Caption() + QStringLiteral(" (новая запись)"));
}

bool ShowParamPage(TParam* params, const std::string& page) { return ShowParamPage(params, page, nullptr); }

bool ShowParamPage(TParam* params, const std::string& page, const std::function<void()>& write) {
    QPointer<TV_FormUpdtN> dialog(create_form<TV_FormUpdtN>());
    try {
        dialog->Write = write;
        if (params) dialog->SetParams(params);
        dialog->SetupParamPage(page);
        remove_sysmenu_close(dialog);
        const bool ok = dialog->ShowModalForm();
        delete dialog.data();
        return ok;
    } catch (...) {
        delete dialog.data();
        throw;
    }
}

}  // namespace tb
