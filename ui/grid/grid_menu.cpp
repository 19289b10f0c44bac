#include "ui/grid/grid_menu.h"

#include <QAbstractScrollArea>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <string>

#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "platform/shell/file_icons.h"
#include "ui/grid/grid_aggregates.h"
#include "ui/grid/memo_grid.h"
#include "ui/grid/number_format.h"
#include "ui/vcl/application.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

struct slot_text {
    int slot;
    const char* ru;
    const char* en;
    int tag;
};

// Captions are chosen once, when the menu is made; a tab separates the
// shortcut text.
const slot_text slot_texts[] = {
    {msCheckAll, "Выбрать все", "Check all", 7},
    {msUncheckAll, "Убрать все", "Uncheck all", 8},
    {msFirst, "Начало таблицы\tCtrl+Home", "Go to begin\tCtrl+Home", 3},
    {msLast, "Конец таблицы\tCtrl+End", "Go to end\tCtrl+End", 4},
    {msCopyCell, "Копировать ячейку", "Copy cell", 0},
    {msCopyRow, "Копировать строку", "Copy row", 0},
    {msCopyColumn, "Копировать столбец", "Copy column", 0},
    {msCopyAll, "Копировать все", "Copy all", 0},
    {msCopyRecord, "Копировать значения строки", "Copy row values", 0},
    {msHideColumn, "Скрыть колонку", "Hide column", 0},
    {msShowAll, "Показать все", "Show all", 0},
    {msFont, "Шрифт", "Font", 0},
    {msFontNormal, "Нормальный", "Normal", 0},
    {msFontMiddle, "Средний", "Middle", 0},
    {msFontLarge, "Большой", "Large", 0},
    {msExport, "Экспорт данных", "Export", 1},
    {msSpreadsheet, "Книга MS Excel\t(*.xls)", "MS Excel Book\t(*.xls)", 9},
    {msHtml, "Форма HTML\t(*.html)", "HTML Form\t(*.html)", 0},
    {msParadox, "Таблица Paradox\t(*.db)", "Table Paradox\t(*.db)", 0},
    {msDbase, "Таблица dBase\t(*.dbf)", "Table dBase\t(*.dbf)", 0},
    {msWmf, "Windows Metafile\t(*.wmf)", "Windows Metafile\t(*.wmf)", 0},
    {msEmf, "Enhanced Metafile\t(*.emf)", "Enhanced Metafile\t(*.emf)", 0},
    {msPrinter, "На принтер", "to Printer", 0},
    {msCalculate, "Вычислить", "Calculate", 5},
    {msSum, "Сумма", "Summ", 10},
    {msMax, "Максимум", "Max", 11},
    {msAvg, "Среднее", "Avg", 12},
    {msMin, "Минимум", "Min", 13},
    {msFilter, "Фильтр...", "Filter...", 6},
    {msProperties, "Свойства", "Properties", 2},
};

bool is_submenu_slot(int slot) { return slot == msFont || slot == msExport || slot == msCalculate; }

const char* const tag_property = "tb_menu_tag";

// The menu a grid holds as its own, kept by a child object so that it is
// forgotten when the menu goes.
class own_menu_holder : public QObject {
public:
    explicit own_menu_holder(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("tb_popupmenu")); }
    QPointer<QMenu> menu;
};

QPointer<QMenu>& default_menu_slot() {
    static QPointer<QMenu> menu;
    return menu;
}

t_grid* grid_of(QObject* watched) {
    if (auto* g = dynamic_cast<t_grid*>(watched)) return g;
    if (auto* w = qobject_cast<QWidget*>(watched))
        if (auto* g = dynamic_cast<t_grid*>(w->parentWidget()); g && g->viewport() == w) return g;
    return nullptr;
}

// Routes every context-menu request over a grid (the mouse's right button
// or the keyboard's menu key) to the grid's menu query.
class grid_menu_filter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ContextMenu) return false;
        t_grid* g = grid_of(watched);
        if (!g) return false;
        auto* ce = static_cast<QContextMenuEvent*>(e);
        bool shown = false;
        vcl::guarded([&] { shown = grid_contextpopup(*g, ce->globalPos(), shiftstate_of(ce->modifiers())); });
        if (shown) e->accept();
        return shown;
    }
};

QPointer<grid_menu_filter>& filter_slot() {
    static QPointer<grid_menu_filter> f;
    return f;
}

}  // namespace

// ---------------------------------------------------------------- the menu

t_defaultmenu::t_defaultmenu(QWidget* parent) : TPMenuM(parent), holder_(new QObject(this)) {
    for (const char* name : {"MINONE", "MISAVE", "MIMEMO", "MIBOF", "MIEOF", "MICALC", "MIFILT", "MICHECK",
                             "MIUNCHECK"})
        images_.add_resource(QString::fromLatin1(name));
    images_.add(get_fileicon(".xls").toImage());
    for (const char* name : {"MICSUM", "MICMAX", "MICAVE", "MICMIN"}) images_.add_resource(QString::fromLatin1(name));
    setImages(&images_);
    OnPopup = [this](QObject*) { popup_event(); };
    make_items();
    setownerdraw(true);
}

t_defaultmenu::~t_defaultmenu() {
    take_out(this);
    // The items and sub-menus go with their holder.
}

void t_defaultmenu::make_items() {
    for (const slot_text& t : slot_texts) {
        const QString caption = QString::fromUtf8(lang_russian ? t.ru : t.en);
        QAction* a = nullptr;
        if (is_submenu_slot(t.slot)) {
            auto* sub = new QMenu(caption, this);
            submenus_[static_cast<std::size_t>(t.slot)] = sub;
            a = sub->menuAction();
        } else {
            a = new QAction(caption, holder_);
            const int slot = t.slot;
            QObject::connect(a, &QAction::triggered, holder_, [this, slot] { vcl::guarded([&] { click(slot); }); });
        }
        set_item_tag(a, t.tag);
        items_[static_cast<std::size_t>(t.slot)] = a;
    }
    for (int slot = msSeparator1; slot <= msSeparator5; ++slot) {
        auto* sep = new QAction(holder_);
        sep->setSeparator(true);
        set_item_tag(sep, 0);
        items_[static_cast<std::size_t>(slot)] = sep;
    }
    font_group_ = new QActionGroup(holder_);
    font_group_->setExclusive(true);
    for (int slot : {msFontNormal, msFontMiddle, msFontLarge}) {
        QAction* a = items_[static_cast<std::size_t>(slot)];
        a->setCheckable(true);
        font_group_->addAction(a);
    }
}

QAction* t_defaultmenu::item(int slot) const {
    return slot >= 0 && slot < slot_count ? items_[static_cast<std::size_t>(slot)] : nullptr;
}

QMenu* t_defaultmenu::submenu(int slot) const {
    return slot >= 0 && slot < slot_count ? submenus_[static_cast<std::size_t>(slot)] : nullptr;
}

int t_defaultmenu::slotof(const QAction* a) const {
    if (!a) return -1;
    for (int s = 0; s < slot_count; ++s)
        if (items_[static_cast<std::size_t>(s)] == a) return s;
    return -1;
}

int t_defaultmenu::item_tag(const QAction* a) {
    const QVariant v = a ? a->property(tag_property) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

void t_defaultmenu::set_item_tag(QAction* a, int tag) {
    if (a) a->setProperty(tag_property, tag);
}

void t_defaultmenu::take_out(QMenu* menu) {
    // Sub-menus first; items are taken out, never freed here (those of
    // the windows' handlers are theirs).
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu(); sub && sub != menu) take_out(sub);
    for (QAction* a : menu->actions()) menu->removeAction(a);
}

void t_defaultmenu::arrange(t_grid& g) {
    grid_ = &g;
    take_out(this);
    for (QMenu* sub : submenus_)
        if (sub) take_out(sub);

    auto add = [](QMenu* to, QAction* a) { to->addAction(a); };
    if (g.ViewStyle() == vsCheck)
        for (int s : {msCheckAll, msUncheckAll, msSeparator1}) add(this, item(s));
    for (int s : {msFirst, msLast, msSeparator2, msCopyCell, msCopyAll, msCopyColumn, msCopyRow, msCopyRecord,
                  msSeparator5, msHideColumn, msShowAll, msFont, msExport, msCalculate, msSeparator3, msFilter,
                  msProperties})
        add(this, item(s));
    for (int s : {msFontNormal, msFontMiddle, msFontLarge}) add(submenu(msFont), item(s));
    for (int s : {msSpreadsheet, msHtml, msParadox, msDbase, msWmf, msEmf, msSeparator4, msPrinter})
        add(submenu(msExport), item(s));
    for (int s : {msSum, msMax, msAvg, msMin}) add(submenu(msCalculate), item(s));

    item(msFont)->setVisible(grid_fontswitch);

    const bool table = g.table() != nullptr;
    const bool rows = g.rowcount() > 0;
    const bool columns = g.Columns().count() > 0;
    bool number_column = false;
    if (rows) {
        const t_columnitem* c = g.Columns().colitem(g.Col());
        const TMemoFieldX* f = c ? c->getfield() : nullptr;
        number_column = f && (f->type() == ftIntg || f->type() == ftDttm || f->type() == ftPres);
    }
    for (int s = 2; s < slot_count; ++s)
        if (QAction* a = item(s)) a->setEnabled(true);
    item(msProperties)->setEnabled(table);
    item(msFilter)->setEnabled(table && g.has(xoAddFilter));
    for (QAction* a : submenu(msExport)->actions()) a->setEnabled(table);
    for (int s : {msFirst, msLast, msCopyCell, msCopyRow, msCopyColumn, msCopyAll, msCopyRecord})
        item(s)->setEnabled(rows);
    item(msHideColumn)->setEnabled(columns);
    item(msShowAll)->setEnabled(columns);
    for (QAction* a : submenu(msCalculate)->actions()) a->setEnabled(number_column);

    const int step = g.fontstep();
    item(msFontNormal)->setChecked(step == 0);
    item(msFontMiddle)->setChecked(step == 1);
    item(msFontLarge)->setChecked(step == 2);
}

void t_defaultmenu::popup_event() {
    t_grid* g = grid_;
    if (!g) return;
    arrange(*g);
    if (g->OnPopupMenu) g->OnPopupMenu(*g, this);
    OnGetImageIndex = [](TPMenuM*, QAction* a, t_menuimage& image) {
        const int tag = item_tag(a);
        image.index = tag == 0 ? -1 : tag;
    };
    QFont f = font();
    f.setFamily(g->font().family());
    setFont(f);
}

void t_defaultmenu::popup_over(t_grid& g, QPoint global) {
    grid_ = &g;
    Popup(global.x(), global.y());
}

void t_defaultmenu::click(int slot) {
    t_grid* gp = grid_;
    if (!gp) return;
    t_grid& g = *gp;
    const grid_menu_actions& act = commands;
    switch (slot) {
        case msCheckAll: g.checkall(true); break;
        case msUncheckAll: g.checkall(false); break;
        case msFirst: g.gofirst(); break;
        case msLast: g.golast(); break;
        case msCopyCell:
        case msCopyRow:
        case msCopyColumn:
        case msCopyAll:
        case msCopyRecord:
            if (act.copy) act.copy(g, slot - msCopyCell);
            break;
        case msHideColumn:
            if (t_columnitem* c = g.Columns().colitem(g.Col())) c->setWidth(2);
            break;
        case msShowAll: g.autowidths(); break;
        case msFontNormal: g.setfontstep(0); break;
        case msFontMiddle: g.setfontstep(1); break;
        case msFontLarge: g.setfontstep(2); break;
        case msSpreadsheet:
            if (act.spreadsheet) act.spreadsheet(g);
            break;
        case msHtml:
            if (act.html) act.html(g);
            break;
        case msParadox:
        case msDbase:
            if (act.table) act.table(g, slot == msParadox ? 0 : 1);
            break;
        case msWmf:
        case msEmf:
            if (act.metafile) act.metafile(g, slot == msEmf);
            break;
        case msPrinter:
            if (act.printer) act.printer(g);
            break;
        case msSum: calculate(agSum); break;
        case msMax: calculate(agMaximum); break;
        case msAvg: calculate(agAverage); break;
        case msMin: calculate(agMinimum); break;
        case msFilter:
            if (act.filter) act.filter(g);
            break;
        case msProperties:
            if (act.properties) act.properties(g);
            break;
        default: break;
    }
}

void t_defaultmenu::calculate(int kind) {
    t_grid* g = grid_;
    const t_columnitem* c = g ? g->Columns().colitem(g->Col()) : nullptr;
    if (!c) return;
    const std::string caption = c->Caption();
    double value = 0;
    try {
        value = grid_aggregate(*g, *c, kind);
    } catch (const std::exception&) {
        raise_error((lang_russian ? "Ошибка вычисления значения по колонке" : "Calculate error on column") +
                    std::string(" \"") + caption + "\".");
    }
    const TMemoFieldX* f = c->getfield();
    const std::string text = f && f->type() == ftDttm ? format_datetime("dd.mm.yyyy", value)
                                                      : format_number("###,###,###,##0.00", value);
    static const char* const ru[] = {"Сумма", "Среднее", "Минимум", "Максимум"};
    static const char* const en[] = {"Sum", "Avg", "Min", "Max"};
    if (kind < 0 || kind > 3) return;
    show_info(std::string(lang_russian ? ru[kind] : en[kind]) + (lang_russian ? " по колонке " : " on column ") + "\"" +
              caption + "\": " + text);
}

// ---------------------------------------------------------------- the menus grids show

QMenu* grid_setdefaultmenu(QMenu* menu) {
    QMenu* previous = default_menu_slot();
    default_menu_slot() = menu;
    return previous;
}

QMenu* grid_defaultmenu() { return default_menu_slot(); }

void grid_setpopupmenu(t_grid& grid, QMenu* menu) {
    auto* holder = grid.findChild<own_menu_holder*>(QStringLiteral("tb_popupmenu"), Qt::FindDirectChildrenOnly);
    if (!holder) holder = new own_menu_holder(&grid);
    holder->menu = menu;
}

QMenu* grid_popupmenu(const t_grid& grid) {
    auto* holder = grid.findChild<own_menu_holder*>(QStringLiteral("tb_popupmenu"), Qt::FindDirectChildrenOnly);
    return holder ? holder->menu.data() : nullptr;
}

QMenu* grid_menuquery(const t_grid& grid, unsigned shift) {
    QMenu* own = grid_popupmenu(grid);
    if (grid.has(xoHideInternalMenu)) return own;
    if (own && !(shift & ss_shift)) return own;
    return grid_defaultmenu();
}

bool grid_contextpopup(t_grid& grid, QPoint global, unsigned shift) {
    QMenu* menu = grid_menuquery(grid, shift);
    if (!menu) return false;
    if (auto* d = dynamic_cast<t_defaultmenu*>(menu))
        d->popup_over(grid, global);
    else if (auto* p = dynamic_cast<TPMenuM*>(menu))
        p->Popup(global.x(), global.y());
    else
        menu->popup(global);
    return true;
}

t_defaultmenu* grid_install_defaultmenu() {
    if (auto* existing = dynamic_cast<t_defaultmenu*>(grid_defaultmenu())) return existing;
    auto* menu = new t_defaultmenu();
    grid_setdefaultmenu(menu);
    if (!filter_slot() && qApp) {
        filter_slot() = new grid_menu_filter(qApp);
        qApp->installEventFilter(filter_slot());
    }
    return menu;
}

void grid_free_defaultmenu() {
    QMenu* menu = grid_setdefaultmenu(nullptr);
    if (filter_slot()) {
        qApp->removeEventFilter(filter_slot());
        delete filter_slot().data();
    }
    delete menu;
}

}  // namespace tb
