#include "grid_fixture.h"

#include <QDir>
#include <QStyleFactory>

#include "ui/vcl/fonts.h"

namespace gridtest {

namespace {

// The look the checks assume: the same style and fonts on every machine.
class gui_environment : public ::testing::Environment {
public:
    void SetUp() override {
        tb::vcl::install_font_substitutions();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setFont(tb::vcl::default_control_font());
    }
};

const auto* const env = ::testing::AddGlobalTestEnvironment(new gui_environment);

}  // namespace

std::unique_ptr<tb::TMemoTableX> make_table(int n) {
    auto t = std::make_unique<tb::TMemoTableX>();
    t->addfield("id", tb::ftIntg, 0);
    t->addfield("name", tb::ftChar, 40);
    t->addfield("price", tb::ftPres, 0);
    t->addfield("day", tb::ftDttm, 0);
    const tb::tdatetime day0 = tb::encode_date(2024, 1, 1);
    t->setcapacity(n);
    for (int i = 0; i < n; ++i) {
        tb::TMemoRecdX* r = t->append();
        r->setint(0, i + 1);
        r->settext(1, "name" + std::to_string(i));
        r->setfloat(2, (i + 1) * 1.5);
        r->setdttm(3, day0 + i);
        r->acceptchanges();
    }
    return t;
}

grid_window::grid_window(int width, int height, bool show) {
    form.setName(QStringLiteral("V_Test"));
    grid = new tb::TMemoGridX(&form);
    grid->setObjectName(QStringLiteral("mg_main"));
    grid->setGeometry(0, 0, width, height);
    form.resize(width, height);
    if (show) show_and_focus();
}

grid_window::~grid_window() = default;

void grid_window::show_and_focus() {
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

cell_recorder::cell_recorder(tb::t_grid& g) : grid(g) {
    grid.OnDrawCell = [this](tb::t_grid& sender) {
        cells[{sender.cellinfo.col, sender.cellinfo.row}] = sender.cellinfo;
    };
}

QImage cell_recorder::paint() {
    cells.clear();
    return grid.viewport()->grab().toImage();
}

const tb::t_cellinfo& cell_recorder::at(int col, int row) const {
    const auto it = cells.find({col, row});
    if (it == cells.end()) {
        ADD_FAILURE() << "cell " << col << "," << row << " was not painted";
        static const tb::t_cellinfo none;
        return none;
    }
    return it->second;
}

QPoint cell_centre(const tb::t_grid& g, int col, int row) {
    const tb::vcl::Rect r = g.CellRect(col, row);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void keep_picture(const QImage& img, const std::string& name) {
    const QString path = QDir::current().filePath(QString::fromStdString(name) + QStringLiteral(".png"));
    img.save(path);
    ADD_FAILURE() << "picture kept in " << path.toStdString();
}

}  // namespace gridtest
