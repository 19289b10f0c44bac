#include "ui/windows/form_tablx.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/lang.h"
#include "core/base/time_helpers.h"
#include "core/base/utf8.h"
#include "core/tables/memo_table.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_view.h"
#include "ui/markup/window_adapt.h"

namespace tb {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QWidget* page_with(QWidget* content) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return page;
}

void fill_fields(t_textcontrol& view, const TMemoTableX& table, const t_grid& grid) {
    view.ViewFont.size = 8;
    view.settextstyle(0x000080, vcl::fsBold);
    view.addline(0, 0, QStringLiteral("field"));
    view.addtext(150, QStringLiteral("type"));
    view.addtext(220, QStringLiteral("size"));
    view.addtext(260, QStringLiteral("sort"));
    view.addtext(300, QStringLiteral("display"));
    for (int i = 0; i < table.fieldcount(); ++i) {
        const TMemoFieldX* f = table.fields(i);
        const int shown = grid.Columns().finditem(f->name);
        view.settextstyle(shown >= 0 ? vcl::clBlack : vcl::tcolor(0x808080), 0);
        view.addline(0, i == 0 ? 10 : 0, qs(utf8::upper(f->name)));
        view.addtext(150, QString::fromLatin1(fieldtype_name(f->type())));
        view.addtext(220, QString::number(f->size));
        if (f->direction < 0)
            view.addtext(260, QStringLiteral("desc"));
        else if (f->direction > 0)
            view.addtext(260, QStringLiteral("asc"));
        view.settextstyle(0x008000, 0);
        if (shown >= 0) view.addtext(300, qs(grid.Columns().getitem(shown)->Caption()));
    }
}

// The face and size of the system message font for what follows.
void message_style(t_textcontrol& view) {
    QFont f = view.ViewFont.qfont();
    set_font_msgfont(f, true, true);
    view.ViewFont.name = f.family();
    if (f.pointSize() > 0) view.ViewFont.size = f.pointSize();
}

// A label in black followed on its line by the value in its colour.
void labelled_line(t_textcontrol& view, int gap, const char* ru, const char* en, const QString& value,
                   vcl::tcolor color) {
    view.settextstyle(vcl::clBlack, 0);
    view.addline(0, gap, QString::fromUtf8(lang_russian ? ru : en));
    view.settextstyle(color, 0);
    view.addtext(0, value);
}

void fill_query(t_textcontrol& view, TMemoTableX& table, const t_grid& grid) {
    view.settextstyle(vcl::clBlack, 0);
    if (table.sqltext().count() > 0) {
        std::string sql;
        for (const auto& line : table.sqltext()) {
            if (!sql.empty()) sql += "\n";
            sql += line.text;
        }
        view.addsql(0, 0, 0, qs(sql));
        view.ViewFont.name = QStringLiteral("Tahoma");
        view.ViewFont.size = 8;
        view.settextstyle(0x800000, 0);
        bool first = true;
        for (const auto& [x, text] : plan_lines(table.plan)) {
            view.addline(x, first ? 20 : 1, qs(text));
            first = false;
        }
        message_style(view);
        labelled_line(view, 20, "Время выполнения: ", "Execute time: ", qs(elapsed_text(table.querytime)), 0x000080);
        labelled_line(view, 3, "Количество записей: ", "Record count: ", QString::number(table.count()), 0x800000);
        labelled_line(view, 3, "Количество видимых записей: ", "Visible record count: ",
                      QString::number(grid.rowcount()), 0x800000);
        labelled_line(view, 3, "Отношение: ", "Relations: ", qs(table.relations), 0x800000);
    } else {
        view.ViewFont.name = QStringLiteral("MS Sans Serif");
        view.ViewFont.size = 8;
        view.settextstyle(0x000080, 0);
        message_style(view);
        view.addline(0, 20, QString::fromUtf8(lang_russian ? "Данные сформированы динамически." : "User data."));
        labelled_line(view, lang_russian ? 20 : 3, "Количество записей: ", "Record count: ",
                      QString::number(table.count()), 0x800000);
    }
}

}  // namespace

std::vector<std::pair<int, std::string>> plan_lines(std::string_view plan) {
    std::vector<std::pair<int, std::string>> out;
    std::string line;
    std::size_t chars = 0;
    int x = 0;
    std::size_t pos = 0;
    while (pos < plan.size()) {
        const std::size_t start = pos;
        const char32_t ch = utf8::decode(plan, pos);
        if (ch == U'\r' || ch == U'\n') {
            out.emplace_back(x, line);
            line.clear();
            chars = 0;
            x = 0;
            continue;
        }
        line.append(plan, start, pos - start);
        ++chars;
        if (ch == U',' && chars >= 71) {
            out.emplace_back(x, line);
            line.clear();
            chars = 0;
            x = 10;
        }
    }
    out.emplace_back(x, line);
    return out;
}

TV_FormTablX::TV_FormTablX(QWidget* owner) : vcl::Form(owner) {
    setName(QStringLiteral("V_FormTablX"));
    setCaption(QStringLiteral(" Свойства"));
    set_border_style(vcl::bsDialog);
    set_position(vcl::poScreenCenter);
    resize(656, 473);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));

    te_sqls = new t_textcontrol;
    te_sqls->setObjectName(QStringLiteral("te_sqls"));
    te_sqls->TopMargin = 20;
    te_sqls->setColor(vcl::clWhite);
    te_sqls->ViewFont.name = QStringLiteral("Courier New");
    te_sqls->ViewFont.size = 10;   // 13 pixels
    te_sqls->ViewFont.color = vcl::clBlack;
    ts_qury = page_with(te_sqls);
    ts_qury->setObjectName(QStringLiteral("ts_qury"));
    pc_main->addTab(ts_qury, QStringLiteral("  Запрос  "));

    te_fild = new t_textcontrol;
    te_fild->setObjectName(QStringLiteral("te_fild"));
    te_fild->TopMargin = 20;
    te_fild->setColor(vcl::clWhite);
    ts_fild = page_with(te_fild);
    ts_fild->setObjectName(QStringLiteral("ts_fild"));
    pc_main->addTab(ts_fild, QStringLiteral("  Поля  "));

    mg_data = new TMemoGridX;
    mg_data->setObjectName(QStringLiteral("mg_data"));
    mg_data->setoptions(xo(xoEdit, xoNullShow, xoCanNote, xoShowRawData, xoShowInvisibleRecords));
    mg_data->ShowHint = true;
    mg_data->OnDrawCell = [this](t_grid& sender) { mg_dataDrawCell(sender); };
    TabSheet1 = page_with(mg_data);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    pc_main->addTab(TabSheet1, QStringLiteral("  Данные  "));
    layout->addWidget(pc_main, 1);

    PN_Butn = new TPanlX(this);
    PN_Butn->setObjectName(QStringLiteral("PN_Butn"));
    PN_Butn->setAreaStyle(asVGradient);
    PN_Butn->setBevelOuter(bvNone);
    PN_Butn->setFixedHeight(41);
    BT_Okey = new TButtonX(PN_Butn);
    BT_Okey->setObjectName(QStringLiteral("BT_Okey"));
    BT_Okey->setText(QStringLiteral("Закрыть"));
    BT_Okey->setDefault(true);
    BT_Okey->setGeometry(656 - 95, 8, 85, 25);
    QObject::connect(BT_Okey, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    layout->addWidget(PN_Butn);

    OnClose = [](vcl::CloseAction& action) { action = vcl::caFree; };
    set_form_msgfont(this);
}

TV_FormTablX::~TV_FormTablX() {
    if (mg_data) mg_data->settable(nullptr);
}

void TV_FormTablX::mg_dataDrawCell(t_grid& sender) {
    t_cellinfo& ci = sender.cellinfo;
    if (ci.record && ci.field && ci.state == 0 && !ci.record->visible) ci.fontcolor = vcl::clGrayText;
}

void tablx_show(TV_FormTablX* dialog, t_grid* grid) {
    if (!dialog) return;
    if (!lang_russian) {
        dialog->setCaption(QStringLiteral(" Properties"));
        dialog->BT_Okey->setText(QStringLiteral("Close"));
        dialog->pc_main->setTabText(0, QStringLiteral(" Query "));
        dialog->pc_main->setTabText(1, QStringLiteral(" Fields "));
        dialog->pc_main->setTabText(2, QStringLiteral(" Data "));
    }
    dialog->grid = grid;
    TMemoTableX* table = grid ? grid->table() : nullptr;
    if (!grid || !table) {
        dialog->deleteLater();
        return;
    }
    dialog->pc_main->setCurrentIndex(0);

    // The data page shows the shared table; its titles never re-sort it.
    dialog->mg_data->settable(table);
    for (int i = 0; i < dialog->mg_data->Columns().count(); ++i)
        dialog->mg_data->Columns().getitem(i)->setTitleClick(false);

    fill_fields(*dialog->te_fild, *table, *grid);
    fill_query(*dialog->te_sqls, *table, *grid);
    dialog->show_modal();
}

}  // namespace tb
