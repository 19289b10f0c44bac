#include "books/contact_card.h"

#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "books/attach_dialog.h"
#include "books/attach_files.h"
#include "books/book_data.h"
#include "core/base/errors.h"
#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/photo_frame.h"
#include "shell/app_services.h"
#include "shell/fixed_lists.h"
#include "shell/input_checks.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/memo_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/window_adapt.h"
#include "ui/report/dialogs_ex.h"
#include "ui/report/picture_files.h"
#include "ui/vcl/application.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr int kNameLength = 100;
constexpr int kShortLength = 64;
constexpr int kCommentLength = 4096;
constexpr const char* kNoBirthday = "01.01.1900";

std::string key_of(const TParam& list, const char* key) { return list.getvalue(key); }

// The id as statement text: a whole number, or null for a new contact.
std::string id_sql(const std::string& id) { return id == "null" ? std::string("null") : whole_number(id); }

}  // namespace

// ---- slots ----

std::string t_groupitem::text() const {
    if (auto* e = qobject_cast<QLineEdit*>(edit)) return e->text().toStdString();
    // Address lines are kept with CR LF.
    QString text = static_cast<QPlainTextEdit*>(edit)->toPlainText();
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

void t_groupitem::set_text(const std::string& text) {
    if (auto* e = qobject_cast<QLineEdit*>(edit)) {
        e->setText(QString::fromStdString(text));
        return;
    }
    QString t = QString::fromStdString(text);
    static_cast<QPlainTextEdit*>(edit)->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool t_groupitem::modified() const {
    if (auto* e = qobject_cast<QLineEdit*>(edit)) return e->isModified();
    return static_cast<QPlainTextEdit*>(edit)->document()->isModified();
}

void t_groupitem::set_modified(bool on) {
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        e->setModified(on);
    else
        static_cast<QPlainTextEdit*>(edit)->document()->setModified(on);
}

// ---- groups ----

t_group::~t_group() = default;

void t_group::AddSlot(QWidget* caption, TButtonX* type_button, QWidget* edit) {
    slots_.push_back({caption, type_button, edit, {}});
}

void t_group::ApplyLayout(const std::string& layout) {
    std::vector<std::string> items;
    std::string item;
    for (char c : layout + ",") {
        if (c != ',') {
            item += c;
        } else if (!item.empty()) {
            items.push_back(item);
            item.clear();
        }
    }
    const TMemoTableX& types = address_types();
    int k = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        t_groupitem& slot = slots_[i];
        if (i < items.size()) {
            SetType(slot, items[i] == "-" ? std::string() : items[i]);
            continue;
        }
        std::string id;
        for (; k < types.count() && id.empty(); ++k) {
            const TMemoRecdX* t = types.get_item(k);
            if (utf8::iequals(t->gettextbyname("adtp_group"), std::string(1, letter_))) id = t->gettextbyname("adtp_id");
        }
        SetType(slot, id);
    }
}

std::string t_group::GetLayout() const {
    std::string layout;
    for (const t_groupitem& slot : slots_) {
        if (!layout.empty()) layout += ",";
        layout += slot.type.empty() ? "-" : slot.type;
    }
    return layout;
}

void t_group::Show(t_groupitem& slot) {
    const TMemoRecdX* type = TV_FormUserN::AddressType(slot.type);
    const QString name = type ? QString::fromStdString(type->gettextbyname("adtp_name")) : QString();
    if (auto* button = qobject_cast<QPushButton*>(slot.caption))
        button->setText(name.isEmpty() ? QString() : QStringLiteral("  ") + name);
    else
        static_cast<QLabel*>(slot.caption)->setText(name);
    const TMemoRecdX* row = type ? card_.AddressRow(slot.type) : nullptr;
    slot.set_text(row && !row->isnullbyname("addr_name") ? row->gettextbyname("addr_name") : std::string());
    slot.set_modified(false);
}

void t_group::SetType(t_groupitem& slot, const std::string& id) {
    slot.type = TV_FormUserN::AddressType(id) ? id : std::string();
    Show(slot);
}

QMenu* t_group::BuildTypeMenu() {
    if (!menu_) menu_ = std::make_unique<QMenu>();
    menu_->clear();
    const TMemoTableX& types = address_types();
    for (int i = 0; i < types.count(); ++i) {
        const TMemoRecdX* t = types.get_item(i);
        if (!utf8::iequals(t->gettextbyname("adtp_group"), std::string(1, letter_))) continue;
        const std::string id = t->gettextbyname("adtp_id");
        QAction* item = menu_->addAction(QString::fromStdString(t->gettextbyname("adtp_name")));
        const TMemoRecdX* row = card_.AddressRow(id);
        item->setCheckable(true);
        item->setChecked(row && row->visible && !row->isnullbyname("addr_name") && !row->gettextbyname("addr_name").empty());
        QObject::connect(item, &QAction::triggered, item, [this, id] { TypeChosen(id); });
    }
    return menu_.get();
}

void t_group::ShowTypes(t_groupitem& slot) {
    pressed_ = &slot;
    QMenu* menu = BuildTypeMenu();
    menu->popup(slot.type_button->mapToGlobal(slot.type_button->rect().bottomRight()));
}

void t_group::TypeChosen(const std::string& id) {
    if (!pressed_) return;
    SetType(*pressed_, id);
    pressed_->edit->setFocus(Qt::OtherFocusReason);
}

void t_group::SetAddress(const std::string& id, const std::string& text) {
    for (t_groupitem& slot : slots_) {
        if (slot.type != id) continue;
        TMemoRecdX* row = card_.AddressRow(id);
        if (!row) row = card_.NewAddressRow(id);
        row->settextbyname("addr_name", text);
        row->visible = !text.empty();
        row->modified = true;
        Show(slot);
    }
}

void t_group::EditExit(t_groupitem& slot) {
    if (!slot.modified()) return;
    const std::string text = slot.text();
    CheckNoQuote(slot.edit, text);
    if (slot.type.empty()) return;
    if (!card_.AddressRow(slot.type) && text.empty()) return;
    SetAddress(slot.type, text);
}

void t_group::EditSlot(t_groupitem&) {}

void t_group::edit_on_page(t_groupitem& slot, const char* page) {
    // A slot without a type has no address to edit.
    if (slot.type.empty()) return;
    auto list = param_create();
    list->setvalue("det_addr_name", slot.text());
    if (ShowParamPage(list.get(), page)) {
        SetAddress(slot.type, list->getvalue("det_addr_name"));
        slot.set_modified(false);
    }
    slot.edit->setFocus(Qt::OtherFocusReason);
}

void t_group_p::EditSlot(t_groupitem& slot) { edit_on_page(slot, "param phon"); }

void t_group_a::EditSlot(t_groupitem& slot) { edit_on_page(slot, "param addr"); }

// ---- the card ----

TV_FormUserN::TV_FormUserN(QWidget* owner) : TV_CustModlX(owner) {
    setCaption(QStringLiteral(" Контакт"));
    resize(853, 420 + PN_Modl->height());
    build_controls();
    set_form_msgfont(this);
}

TV_FormUserN::~TV_FormUserN() {
    // The edits lose their focus while they go; the groups are gone by then.
    for (auto& g : groups_)
        for (t_groupitem& slot : g->items()) {
            slot.edit->removeEventFilter(this);
            if (auto* memo = qobject_cast<QPlainTextEdit*>(slot.edit)) memo->viewport()->removeEventFilter(this);
        }
}

bool TV_FormUserN::Execute(TParam* list, const std::function<void()>& write) {
    QPointer<TV_FormUserN> card(create_form<TV_FormUserN>());
    try {
        card->write_ = write;
        card->SetParams(list);
        const bool ok = card->ShowModalForm();
        delete card.data();
        return ok;
    } catch (...) {
        delete card.data();
        throw;
    }
}

const TMemoRecdX* TV_FormUserN::AddressType(const std::string& id) {
    if (id.empty()) return nullptr;
    const TMemoTableX& types = address_types();
    for (int i = 0; i < types.count(); ++i)
        if (types.get_item(i)->gettextbyname("adtp_id") == id) return types.get_item(i);
    return nullptr;
}

TMemoRecdX* TV_FormUserN::AddressRow(const std::string& id) const {
    const auto it = links_.find(id);
    return it == links_.end() ? nullptr : it->second;
}

TMemoRecdX* TV_FormUserN::NewAddressRow(const std::string& id) {
    TMemoRecdX* row = addresses_->append();
    row->settextbyname("adtp_id", id);
    links_[id] = row;
    return row;
}

t_group& TV_FormUserN::Group(char letter) {
    for (auto& g : groups_)
        if (g->letter() == letter) return *g;
    raise_error(std::string(1, letter));
}

void TV_FormUserN::InitForm() {
    TV_CustModlX::InitForm();
    PageControl1->setCurrentIndex(0);
    TParam& p = *GetParams();
    photo_->attach(p);
    LoadAddrTypes(true);
    addresses_ = p.getobject<TMemoTableX>("table_address");
    if (!addresses_) raise_error("Не найден параметр \"table_address\"");
    memo_open(addresses_, "select a.* from addrbook a where a.cont_id=" + id_sql(key_of(p, "det_cont_id")), false);
    addresses_->acceptchanges();
    links_.clear();
    const TMemoTableX& types = address_types();
    for (int i = 0; i < types.count(); ++i) {
        const std::string id = types.get_item(i)->gettextbyname("adtp_id");
        for (int k = 0; k < addresses_->count(); ++k)
            if (addresses_->get_item(k)->gettextbyname("adtp_id") == id) links_[id] = addresses_->get_item(k);
    }
    const std::string id = key_of(p, "det_cont_id");
    for (char letter : {'p', 'm', 'a', 'd'})
        Group(letter).ApplyLayout(id == "null" ? std::string() : profile_read(std::string("user_") + letter + "_" + id));
    p.setvalue("image_change", "0");
    load_contact();

    EditX30->setText(QString::fromStdString(key_of(p, "det_cont_nick")));
    EditX32->setText(QString::fromStdString(key_of(p, "det_cont_name")));
    EditX7->setText(QString::fromStdString(key_of(p, "det_cont_org")));
    EditX8->setText(QString::fromStdString(key_of(p, "det_cont_job")));
    Memo2->setPlainText(QString::fromStdString(key_of(p, "det_cont_comment")));
    EditX9->setText(QString::fromStdString(key_of(p, "det_cont_assistant")));
    ChkbX7->setvalue(key_of(p, "det_cont_active"));
    ChkbX9->setvalue(key_of(p, "det_cont_flag"));
    const std::string bday = key_of(p, "det_cont_bday");
    DtpkX2->setvalue(bday.empty() || utf8::iequals(bday, "null") ? kNoBirthday : bday);
    ChkbX9->setEnabled(key_of(p, "det_cont_writer") == get_peopleid());
    DtpkX2Change();
    FitPicture();
}

void TV_FormUserN::load_contact() {
    TParam& p = *GetParams();
    auto row = memo_create(0);
    memo_open_max(row.get(),
                  "select c.cont_name,c.cont_nick,c.cont_comment,c.cont_flag,c.cont_active,c.cont_writer,"
                  "c.blob_link,c.cont_bday,c.cont_org,c.cont_assistant,c.cont_job from contacts c where c.cont_id=" +
                      id_sql(key_of(p, "det_cont_id")),
                  1);
    if (row->count() == 0) return;
    const TMemoRecdX* r = row->get_item(0);
    for (const char* column : {"cont_flag", "cont_active", "cont_writer", "blob_link", "cont_bday"})
        p.setvalue(std::string("det_") + column, r->gettextbyname(column));
    // An empty text column shows empty, not as the word "null".
    for (const char* column : {"cont_name", "cont_nick", "cont_comment", "cont_org", "cont_assistant", "cont_job"})
        p.setvalue(std::string("det_") + column, r->isnullbyname(column) ? std::string() : r->gettextbyname(column));
    photo_->load_stored(p, key_of(p, "det_blob_link"));
}

bool TV_FormUserN::CanAccept() {
    // Nothing is taken while a field holds what the database cannot store.
    CheckPageInput(this, true);
    // A slot still being typed in is stored (or refused) first.
    for (auto& g : groups_)
        for (t_groupitem& slot : g->items()) g->EditExit(slot);
    TParam& p = *GetParams();
    p.setvalue("det_cont_nick", EditX30->text().toStdString());
    p.setvalue("det_cont_name", EditX32->text().toStdString());
    p.setvalue("det_cont_org", EditX7->text().toStdString());
    p.setvalue("det_cont_job", EditX8->text().toStdString());
    p.setvalue("det_cont_comment", utf8::cut(Memo2->toPlainText().toStdString(), kCommentLength));
    p.setvalue("det_cont_assistant", EditX9->text().toStdString());
    p.setvalue("det_cont_bday", DtpkX2->getvalue());
    p.setvalue("det_cont_flag", ChkbX9->getvalue());
    p.setvalue("det_cont_active", ChkbX7->getvalue());
    photo_->write_stream(p);
    if (key_of(p, "det_cont_id") == "null") p.setvalue("det_cont_id", memo_gen_id("gen_cont", "1"));
    const std::string id = key_of(p, "det_cont_id");
    for (char letter : {'p', 'm', 'a', 'd'})
        profile_write(std::string("user_") + letter + "_" + id, Group(letter).GetLayout());
    // The contact, its parts and its re-read are one transaction (see
    // ShowParamPage).
    if (write_) memo_in_transaction(write_);
    return true;
}

void TV_FormUserN::ButtonX13Click() {
    TParam& p = *GetParams();
    p.setvalue("det_cont_name", EditX32->text().toStdString());
    if (ShowParamPage(&p, "param fnam")) EditX32->setText(QString::fromStdString(key_of(p, "det_cont_name")));
}

void TV_FormUserN::ButtonX7Click() { photo_->choose(*GetParams()); }

void TV_FormUserN::N2Click() { photo_->remove(*GetParams()); }

void TV_FormUserN::DtpkX2Change() {
    bool near = false;
    std::string age;
    GetContactAge("can't be", near, age, DtpkX2->value());
    Label3->setText(QString::fromStdString("Возраст: " + age));
}

void TV_FormUserN::DtpkX2UserClick() {
    DtpkX2->setvalue(kNoBirthday);
    DtpkX2Change();
}

void TV_FormUserN::FitPicture() { photo_->fit(); }

bool TV_FormUserN::eventFilter(QObject* watched, QEvent* event) {
    for (auto& g : groups_)
        for (t_groupitem& slot : g->items()) {
            auto* memo = qobject_cast<QPlainTextEdit*>(slot.edit);
            if (watched != slot.edit && !(memo && watched == memo->viewport())) continue;
            if (event->type() == QEvent::FocusOut) {
                vcl::guarded([&] {
                    try {
                        g->EditExit(slot);
                    } catch (const e_abort&) {
                    }
                });
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                vcl::guarded([&] { g->EditSlot(slot); });
                return true;
            }
        }
    return TV_CustModlX::eventFilter(watched, event);
}

void TV_FormUserN::build_controls() {
    Button1 = make<TButtonX>(PN_Modl, "Button1");
    Button1->setText(QStringLiteral("Да"));
    Button1->setDefault(true);
    Button2 = make<TButtonX>(PN_Modl, "Button2");
    Button2->setText(QStringLiteral("Отмена"));
    Button1->setGeometry(853 - 176, 8, 80, 25);
    Button2->setGeometry(853 - 88, 8, 80, 25);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });

    PageControl1 = make<QTabWidget>(this, "PageControl1");
    vcl::set_align(PageControl1, vcl::alClient);
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("TabSheet1"));
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(general, QStringLiteral(" Общие "));
    PageControl1->addTab(details, QStringLiteral(" Подробности "));

    auto label = [this](QWidget* parent, const char* name, const char* text, int x, int y, int w) {
        auto* l = make<TLablX>(parent, name);
        l->setText(QString::fromUtf8(text));
        l->setGeometry(x, y + 3, w, 17);
        return l;
    };
    auto edit = [this](QWidget* parent, const char* name, int length, int x, int y, int w) {
        auto* e = make<TEditX>(parent, name);
        e->setMaxLength(length);
        e->setGeometry(x, y, w, 23);
        return e;
    };

    // The names.
    ButtonX13 = make<TButtonX>(general, "ButtonX13");
    ButtonX13->setText(QStringLiteral("  Полное имя..."));
    ButtonX13->setGeometry(8, 10, 110, 23);
    EditX32 = edit(general, "EditX32", kNameLength, 122, 10, 300);
    label(general, "LB_Nick", "Краткое имя", 8, 40, 110);
    EditX30 = edit(general, "EditX30", kShortLength, 122, 40, 300);
    label(general, "LB_Org", "Организация", 8, 70, 110);
    EditX7 = edit(general, "EditX7", kShortLength, 122, 70, 300);
    label(general, "LB_Job", "Должность", 8, 100, 110);
    EditX8 = edit(general, "EditX8", kShortLength, 122, 100, 300);
    QObject::connect(ButtonX13, &QPushButton::clicked, this, [this] { vcl::guarded([this] { ButtonX13Click(); }); });

    auto type_button = [this](QWidget* parent, const char* name, int x, int y) {
        auto* b = make<TButtonX>(parent, name);
        b->setText(QStringLiteral("▾"));
        b->setGeometry(x, y, 20, 23);
        return b;
    };
    auto add_group = [this](std::unique_ptr<t_group> g) { groups_.push_back(std::move(g)); };
    add_group(std::make_unique<t_group_a>(*this, 'a'));
    add_group(std::make_unique<t_group_p>(*this, 'p'));
    add_group(std::make_unique<t_group_m>(*this, 'm'));
    add_group(std::make_unique<t_group_m>(*this, 'd'));

    // Telephones.
    auto* phones = make<QGroupBox>(general, "GB_Phones");
    phones->setTitle(QStringLiteral("Телефоны"));
    phones->setGeometry(8, 132, 414, 138);
    const char* phone_names[][3] = {{"ButtonX1", "ButtonX2", "EditX1"},
                                    {"ButtonX3", "ButtonX4", "EditX2"},
                                    {"ButtonX5", "ButtonX6", "EditX3"},
                                    {"ButtonX11", "ButtonX12", "EditX5"}};
    for (int i = 0; i < 4; ++i) {
        const int y = 20 + i * 28;
        auto* caption = make<TButtonX>(phones, phone_names[i][0]);
        caption->setGeometry(8, y, 150, 23);
        caption->setStyleSheet(QStringLiteral("text-align: left"));
        Group('p').AddSlot(caption, type_button(phones, phone_names[i][1], 160, y),
                           edit(phones, phone_names[i][2], 1024, 184, y, 222));
    }

    // The photo and the e-mail addresses right of it.
    photo_ = std::make_unique<t_photo_frame>(*this, general, QRect(434, 10, 130, 160), "Image1", "ButtonX7");
    const char* mail_names[][3] = {{"LablX1", "ButtonX8", "EditX4"}, {"LablX2", "ButtonX15", "EditX6"}};
    for (int i = 0; i < 2; ++i) {
        const int y = 10 + i * 50;
        auto* caption = label(general, mail_names[i][0], "", 576, y, 240);
        Group('m').AddSlot(caption, type_button(general, mail_names[i][1], 576, y + 20),
                           edit(general, mail_names[i][2], 1024, 600, y + 20, 240));
    }

    // The postal address.
    auto* postal = make<QGroupBox>(general, "GB_Address");
    postal->setTitle(QStringLiteral("Адреса"));
    postal->setGeometry(576, 116, 264, 154);
    auto* address_caption = make<TButtonX>(postal, "ButtonX9");
    address_caption->setGeometry(8, 20, 200, 23);
    address_caption->setStyleSheet(QStringLiteral("text-align: left"));
    Memo1 = make<TMemoX>(postal, "Memo1");
    Memo1->setGeometry(8, 48, 248, 98);
    Group('a').AddSlot(address_caption, type_button(postal, "ButtonX10", 210, 20), Memo1);

    // Comment and switches.
    label(general, "LB_Comment", "Примечание", 8, 276, 110);
    Memo2 = make<TMemoX>(general, "Memo2");
    Memo2->setGeometry(122, 278, 442, 84);
    ChkbX7 = make<TChkbX>(general, "ChkbX7");
    ChkbX7->setText(QStringLiteral("Показывать в списках контактов"));
    ChkbX7->setValueOk("Y");
    ChkbX7->setValueNo("N");
    ChkbX7->setGeometry(576, 282, 264, 20);
    ChkbX9 = make<TChkbX>(general, "ChkbX9");
    ChkbX9->setText(QStringLiteral("Частное"));
    ChkbX9->setValueOk("P");
    ChkbX9->setValueNo("N");
    ChkbX9->setGeometry(576, 308, 264, 20);

    // Second tab: birthday, assistant, documents.
    label(details, "LB_Bday", "День рождения", 8, 10, 110);
    DtpkX2 = make<TDtpkX>(details, "DtpkX2");
    DtpkX2->setGeometry(122, 10, 120, 23);
    auto* clear = make<TButtonX>(details, "BT_ClearBday");
    clear->setText(QStringLiteral("×"));
    clear->setGeometry(244, 10, 23, 23);
    Label3 = label(details, "Label3", "", 280, 10, 200);
    DtpkX2->OnChange = [this](QObject*) { DtpkX2Change(); };
    QObject::connect(clear, &QPushButton::clicked, this, [this] { DtpkX2UserClick(); });
    label(details, "LB_Assistant", "Помощник", 8, 40, 110);
    EditX9 = edit(details, "EditX9", kShortLength, 122, 40, 300);
    auto* documents = make<QGroupBox>(details, "GB_Documents");
    documents->setTitle(QStringLiteral("Документы"));
    documents->setGeometry(8, 76, 832, 140);
    const char* document_buttons[] = {"ButtonX14", "ButtonX16", "ButtonX17", "ButtonX18",
                                      "ButtonX19", "ButtonX20", "ButtonX21", "ButtonX22"};
    for (int i = 0; i < 8; ++i) {
        const int x = 8 + (i / 4) * 412, y = 20 + (i % 4) * 28;
        const std::string caption_name = "LablX" + std::to_string(3 + i), edit_name = "EditX" + std::to_string(10 + i);
        auto* caption = label(documents, caption_name.c_str(), "", x, y, 150);
        Group('d').AddSlot(caption, type_button(documents, document_buttons[i], x + 152, y),
                           edit(documents, edit_name.c_str(), 1024, x + 176, y, 222));
    }

    for (auto& g : groups_)
        for (t_groupitem& slot : g->items()) {
            slot.edit->installEventFilter(this);
            if (auto* memo = qobject_cast<QPlainTextEdit*>(slot.edit)) memo->viewport()->installEventFilter(this);
            t_group* group = g.get();
            t_groupitem* item = &slot;
            QObject::connect(slot.type_button, &QPushButton::clicked, this,
                             [group, item] { vcl::guarded([&] { group->ShowTypes(*item); }); });
            if (auto* button = qobject_cast<QPushButton*>(slot.caption))
                QObject::connect(button, &QPushButton::clicked, this,
                                 [group, item] { vcl::guarded([&] { group->EditSlot(*item); }); });
        }
}

}  // namespace tb
