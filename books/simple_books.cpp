#include "books/simple_books.h"

#include <QAction>
#include <QMenu>

#include "books/book_classes.h"
#include "books/book_goods.h"
#include "core/db/memo_facade.h"
#include "core/params/help_path.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"

namespace tb {

namespace {

constexpr t_xoptions goods_options = xo(xoEdit, xoAddFilter, xoFindOnChar, xoNullShow, xoCanNote);

const t_bookdef kCountries{
    .caption = "Страны",
    .help = "bookcntr.html",
    .right = 4,
    .refusal = "Вы не можете редактировать справочник стран.  ",
    .page = "param cntr",
    .new_caption = "Новая страна\t",
    .name_field = "country_name",
    .guid = "country",
    .columns = {{"country_name", "Страна", 245}, {"country_pcode", "Тел. код", 83, caCenter}},
    .defaults = {{"det_country_id", "null"}, {"det_country_name", ""}, {"det_country_pcode", "0"},
                 {"det_country_active", "Y"}}};

const t_bookdef kCurrencies{
    .caption = "Валюта",
    .help = "bookcurr.html",
    .right = 3,
    .refusal = "Вы не можете редактировать справочник валют.  ",
    .page = "param curr",
    .new_caption = "Новая валюта\t",
    .name_field = "curr_name",
    .guid = nullptr,
    .columns = {{"curr_name", "Валюта", 132},
                {"curr_sign", "Сигнатура", 86},
                {"curr_display", "Отображать", 76},
                {"curr_precision", "Точность", 60, caRight}},
    .defaults = {{"det_curr_id", "null"}, {"det_curr_name", ""}, {"det_curr_sign", ""}, {"det_curr_display", ""},
                 {"det_curr_flag", "N"}, {"det_curr_precision", "2"}}};

const t_bookdef kAddressTypes{
    .caption = "Типы адресов",
    .help = "bookadtp.html",
    .right = 7,
    .refusal = "Вы не можете редактировать справочник типов адресов.  ",
    .page = "param adtp",
    .new_caption = "Новый тип\t",
    .name_field = "adtp_name",
    .guid = nullptr,
    .columns = {{"adtp_name", "Название", 201},
                {"group_name", "Группа", 102},
                {"adtp_show", "Отображать", 24, caCenter},
                {"adtp_order", "Поз.сортировки", 67, caRight}},
    .defaults = {{"det_adtp_id", "null"}, {"det_adtp_name", ""}, {"det_adtp_flag", "U"}, {"det_adtp_group", "null"},
                 {"det_adtp_show", "Y"}}};

const t_bookdef kClasses{
    .caption = "Классы товаров",
    .help = "bookklas.html",
    .right = 9,
    .refusal = "Вы не можете редактировать справочник классов.  ",
    .page = "param klas",
    .new_caption = "Новый класс\t",
    .name_field = "klass_name",
    .guid = nullptr,
    .columns = {{"klass_name", "Название", 418}, {"klass_color", "Цвет", 60}},
    .defaults = {{"det_klass_id", "null"}, {"det_klass_type", "2"}, {"det_klass_name", ""}, {"det_klass_parent", "0"},
                 {"det_klass_flag", "N"}, {"det_klass_color", "16777215"}},
    .options = goods_options | xo(xoShowNoFocus)};

const t_bookdef kGoods{
    .caption = "Товары",
    .help = "booktovr.html",
    .right = 11,
    .refusal = "Вы не можете редактировать справочник товаров.  ",
    .page = "param tovr",
    .new_caption = "Новый товар\t",
    .name_field = "tovar_name",
    .guid = "tovar",
    .columns = {{"tovar_name", "Наименование", 363},
                {"klass_name", "Класс", 200},
                {"tovar_group", "Группа", 75},
                {"tovar_price", "Цена", 69, caRight},
                {"curr_display", "Валюта", 47},
                {"tovar_active", "Активн.", 21, caCenter}},
    .defaults = {{"det_tovar_id", "null"}, {"det_klass_id", "null"}, {"det_tovar_name", ""}, {"det_tovar_price", "0"},
                 {"det_tovar_group", ""}, {"det_tovar_active", "Y"}, {"det_tovar_flag", "N"}},
    .options = goods_options};

// Income kinds and credit purposes; their class and currency are read.
const std::vector<std::pair<const char*, const char*>> kSpecialGoodsDefaults{
    {"det_tovar_id", "null"}, {"det_tovar_name", ""},     {"det_tovar_price", "1"},
    {"det_tovar_group", ""},  {"det_tovar_active", "Y"}, {"det_tovar_flag", "N"}};

const t_bookdef kIncomeKinds{
    .caption = "Виды прихода",
    .help = "bookinto.html",
    .right = 12,
    .refusal = "Вы не можете редактировать справочник видов прихода.  ",
    .page = "param tvin",
    .new_caption = "Новый приход\t",
    .name_field = "tovar_name",
    .guid = "tvin",
    .columns = {{"tovar_name", "Наименование", 363}, {"tovar_active", "Активн.", 45, caCenter}},
    .defaults = kSpecialGoodsDefaults};

const t_bookdef kCreditPurposes{
    .caption = "Цели кредитов",
    .help = "bookcred.html",
    .right = 13,
    .refusal = "Вы не можете редактировать справочник целей кредита.  ",
    .page = "param tvcr",
    .new_caption = "Новая позиция\t",
    .name_field = "tovar_name",
    .guid = "bkcr",
    .columns = {{"tovar_name", "Наименование", 363}, {"tovar_active", "Активн.", 45, caCenter}},
    .defaults = kSpecialGoodsDefaults};

const t_bookdef kEventTypes{
    .caption = "Типы событий",
    .help = "bookevtp.html",
    .right = 8,
    .refusal = "Вы не можете редактировать справочник типов событий.  ",
    .page = "param evtp",
    .new_caption = "Новый тип\t",
    .name_field = "type_name",
    .guid = nullptr,
    .columns = {{"type_name", "Название", 418}},
    .defaults = {{"det_type_id", "null"}, {"det_type_name", ""}, {"det_type_flag", "N"}}};

const t_bookdef kGroups{
    .caption = "Группы товаров",
    .help = "bookgrop.html",
    .right = 10,
    .refusal = "Вы не можете редактировать справочник групп товаров.  ",
    .page = "param grop",
    .new_caption = "Новая группа\t",
    .name_field = nullptr,
    .guid = "grop",
    .columns = {{"group_char", "Группа", 51, caCenter}, {"group_name", "Наименование", 355}},
    .defaults = {}};

// The cell's field name; empty for cells without a record or field.
std::string field_of(const t_cellinfo& ci) { return ci.record && ci.field ? ci.field->name : std::string(); }

// The shared bitmap before the text.
void set_bitmap(t_cellinfo& ci, const char* bitmap) {
    ci.picture = GetBitmap(bitmap);
    ci.textx += 20;
}

bool plain(const t_cellinfo& ci) { return ci.state == 0; }

// The active switch of goods rows: green when on.
void mark_active(t_cellinfo& ci) {
    if (plain(ci) && ci.display == "Y") ci.color = mark_green;
}

template <class T>
t_custrept::ptr<t_custrept> data_over(TMemoTableX* table) {
    return t_custrept::create<T>(table);
}

}  // namespace

// ---- the family ----

TV_SimpleBookN::TV_SimpleBookN(const t_bookdef& def, QWidget* owner) : TV_CustBookN(owner), def_(def) {
    for (const t_bookcolumn& c : def.columns) mg_main->Columns().add(c.field, c.caption, c.width, c.align);
    if (def.guid) mg_main->setGUID(QString::fromUtf8(def.guid));
    if (def.options) mg_main->setoptions(def.options);
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };
}

void TV_SimpleBookN::GetHelpPage(std::string& page) { page = GetHelpPath(def_.help); }

void TV_SimpleBookN::InitForm() {
    TV_CustBookN::InitForm();
    setCaption(QString::fromUtf8(def_.caption));
    data = CreateData();
}

void TV_SimpleBookN::CheckRights() { RequireRight(def_.right, def_.refusal); }

void TV_SimpleBookN::GetNewCaption(std::string& caption) { caption = def_.new_caption; }

void TV_SimpleBookN::GetRecordName(std::string& name) {
    TMemoRecdX* record = Current();
    name = def_.name_field && record ? record->gettextbyname(def_.name_field) : std::string();
}

void TV_SimpleBookN::AppendRecord() {
    confirmed_ = false;
    TParam* params = GetParams();
    NewRecordDefaults(*params);
    params->setvalue("mode", "append");
    if (!ShowParamPage(params, def_.page, [this] { TV_CustBookN::AppendRecord(); })) return;
    confirmed_ = true;
}

void TV_SimpleBookN::EditRecord() {
    confirmed_ = false;
    SetDetailParams();
    TParam* params = GetParams();
    params->setvalue("mode", "update");
    if (!ShowParamPage(params, def_.page, [this] { TV_CustBookN::EditRecord(); })) return;
    confirmed_ = true;
}

void TV_SimpleBookN::NewRecordDefaults(TParam& p) {
    for (const auto& [key, value] : def_.defaults) p.setvalue(key, value);
}

void TV_SimpleBookN::mg_mainDrawCell(t_grid&) {}

// ---- countries ----

TV_BookCntrN::TV_BookCntrN(QWidget* owner) : TV_SimpleBookN(kCountries, owner) {}

t_custrept::ptr<t_custrept> TV_BookCntrN::CreateData() { return data_over<t_bookcntr>(table.get()); }

void TV_BookCntrN::mg_mainDrawCell(t_grid& grid) {
    if (field_of(grid.cellinfo) == "country_name") set_bitmap(grid.cellinfo, "menu_office");
}

// ---- currencies ----

TV_BookCurrN::TV_BookCurrN(QWidget* owner) : TV_SimpleBookN(kCurrencies, owner) {}

t_custrept::ptr<t_custrept> TV_BookCurrN::CreateData() { return data_over<t_bookcurr>(table.get()); }

namespace {

void reread_base_currency() {
    std::string id;
    GetBaseCurrency(true, id);
}

}  // namespace

void TV_BookCurrN::AppendRecord() {
    TV_SimpleBookN::AppendRecord();
    reread_base_currency();
}

void TV_BookCurrN::EditRecord() {
    TV_SimpleBookN::EditRecord();
    reread_base_currency();
}

void TV_BookCurrN::DeleteRecord() {
    TV_SimpleBookN::DeleteRecord();
    reread_base_currency();
}

void TV_BookCurrN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    const std::string field = field_of(ci);
    if (field.empty()) return;
    if (plain(ci) && ci.record->gettextbyname("curr_flag") == "Y") ci.color = mark_green;
    if (field == "curr_name") set_bitmap(ci, "menu_company");
}

// ---- address types ----

TV_BookAdtpN::TV_BookAdtpN(QWidget* owner) : TV_SimpleBookN(kAddressTypes, owner) {}

void TV_BookAdtpN::NewRecordDefaults(TParam& p) {
    TV_SimpleBookN::NewRecordDefaults(p);
    p.setvalue("det_adtp_order", memo_value("select max(adtp_order)+1 from addrtypes"));
}

t_custrept::ptr<t_custrept> TV_BookAdtpN::CreateData() { return data_over<t_bookadtp>(table.get()); }

void TV_BookAdtpN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    if (field_of(ci) != "adtp_name") return;
    set_bitmap(ci, "menu_portfolio");
    // The built-in types stand out.
    if (plain(ci) && ci.record->gettextbyname("adtp_flag") == "S") ci.color = 13625841;
}

// ---- goods classes ----

TV_BookKlasN::TV_BookKlasN(QWidget* owner) : TV_SimpleBookN(kClasses, owner) {}

t_custrept::ptr<t_custrept> TV_BookKlasN::CreateData() { return data_over<t_bookklas>(table.get()); }

void TV_BookKlasN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    const std::string field = field_of(ci);
    if (field == "klass_name") {
        set_bitmap(ci, "addr_user");
    } else if (field == "klass_color") {
        // The column shows the colour alone.
        if (plain(ci) && !ci.record->isnullbyname("klass_color"))
            ci.color = static_cast<vcl::tcolor>(ci.record->getintbyname("klass_color"));
        ci.display.clear();
    }
}

// ---- goods, income kinds, credit purposes ----

TV_BookTovrN::TV_BookTovrN(QWidget* owner) : TV_BookTovrN(kGoods, owner) {}

TV_BookTovrN::TV_BookTovrN(const t_bookdef& def, QWidget* owner) : TV_SimpleBookN(def, owner) {}

void TV_BookTovrN::NewRecordDefaults(TParam& p) {
    std::string base;
    GetBaseCurrency(false, base);
    TV_SimpleBookN::NewRecordDefaults(p);
    p.setvalue("det_price_curr", base);
}

t_custrept::ptr<t_custrept> TV_BookTovrN::CreateData() { return data_over<t_booktovr>(table.get()); }

void TV_BookTovrN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    const std::string field = field_of(ci);
    if (field == "tovar_name")
        set_bitmap(ci, "addr_user");
    else if (field == "tovar_active")
        mark_active(ci);
}

namespace {

// The class of the type and the system currency of an income kind or
// credit purpose.
void special_goods_defaults(TParam& p, const char* klass_type) {
    p.setvalue("det_klass_id", memo_value(std::string("select klass_id from klasses where klass_type=") + klass_type));
    p.setvalue("det_price_curr", memo_value("select curr_id from currency where curr_flag='S'"));
}

}  // namespace

TV_BookIntoN::TV_BookIntoN(QWidget* owner) : TV_BookTovrN(kIncomeKinds, owner) {}

void TV_BookIntoN::NewRecordDefaults(TParam& p) {
    TV_SimpleBookN::NewRecordDefaults(p);
    special_goods_defaults(p, "1");
}

t_custrept::ptr<t_custrept> TV_BookIntoN::CreateData() { return data_over<t_bookinto>(table.get()); }

TV_BookCredN::TV_BookCredN(QWidget* owner) : TV_BookTovrN(kCreditPurposes, owner) {}

void TV_BookCredN::NewRecordDefaults(TParam& p) {
    TV_SimpleBookN::NewRecordDefaults(p);
    special_goods_defaults(p, "5");
}

t_custrept::ptr<t_custrept> TV_BookCredN::CreateData() { return data_over<t_bookcred>(table.get()); }

// ---- event types ----

TV_BookEvtpN::TV_BookEvtpN(QWidget* owner) : TV_SimpleBookN(kEventTypes, owner) {}

t_custrept::ptr<t_custrept> TV_BookEvtpN::CreateData() { return data_over<t_bookevtp>(table.get()); }

void TV_BookEvtpN::mg_mainDrawCell(t_grid& grid) {
    if (field_of(grid.cellinfo) == "type_name") set_bitmap(grid.cellinfo, "addr_work");
}

// ---- goods groups ----

TV_BookGropN::TV_BookGropN(QWidget* owner) : TV_SimpleBookN(kGroups, owner) { mg_main->OnDrawCell = nullptr; }

void TV_BookGropN::AppendRecord() { TV_CustBookN::AppendRecord(); }

t_custrept::ptr<t_custrept> TV_BookGropN::CreateData() { return data_over<t_bookgrop>(table.get()); }

void TV_BookGropN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_SimpleBookN::mg_mainPopupMenu(grid, menu);
    const QList<QAction*> items = menu->actions();
    for (int i : {1, 2})
        if (i < items.size()) items[i]->setEnabled(false);
}

}  // namespace tb
