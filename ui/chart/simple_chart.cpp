#include "ui/chart/simple_chart.h"

#include <QImage>
#include <QPaintEvent>

#include <array>

#include "core/base/formats.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_painters.h"

namespace tb::chart {

namespace {

constexpr std::array<vcl::tcolor, 16> basic_colors{
    vcl::clBlack, vcl::clMaroon, vcl::clGreen, vcl::clOlive, vcl::clNavy,    vcl::clPurple,
    vcl::clTeal,  vcl::clGray,   vcl::clSilver, vcl::clRed,  vcl::clLime,    vcl::clYellow,
    vcl::clBlue,  vcl::clFuchsia, vcl::clAqua,  vcl::clWhite};

// Crimson, light blue, green, plum.
constexpr std::array<vcl::tcolor, 4> scheme_list{vcl::rgb(204, 51, 78), vcl::rgb(108, 159, 221),
                                                 vcl::rgb(125, 164, 115), vcl::rgb(174, 79, 141)};

}  // namespace

vcl::tcolor scheme_color(TDefineColor scheme, int index) {
    const auto i = static_cast<unsigned>(index < 0 ? 0 : index);
    switch (scheme) {
        case dcTone: return ToneColor(static_cast<int>(i));
        case dc16Color: return basic_colors[i % 16];
        case dcTwo: return scheme_list[i % 2];
        case dcThree: return scheme_list[i % 3];
        case dcFour: return scheme_list[i % 4];
    }
    return scheme_list[0];
}

// ---- TCColumn ----

TCColumn::TCColumn(TColumnsChart* collection) : collection_(collection) {
    hint_font_.name = QStringLiteral("Arial");
    hint_font_.size = 6;
    if (TSimpleChart* chart = collection ? collection->Chart() : nullptr) {
        brush_.color = scheme_color(chart->CreateColor(), collection->Count());
        font_ = vcl::Font::from_qfont(chart->font());
    }
}

void TCColumn::Assign(const TCColumn& other) {
    if (&other == this) return;
    title_margins_ = other.title_margins_;
    title_orient_ = other.title_orient_;
    title_align_ = other.title_align_;
    title_place_ = other.title_place_;
    hint_show_ = other.hint_show_;
    hint_ = other.hint_;
    hint_color_ = other.hint_color_;
    margins_ = other.margins_;
    width_ = other.width_;
    pen_ = other.pen_;
    hint_pen_ = other.hint_pen_;
    brush_ = other.brush_;
    value_ = other.value_;
    title_ = other.title_;
    hint_font_ = other.hint_font_;
    font_ = other.font_;
    visible_ = other.visible_;
    changed();
}

int TCColumn::Index() const { return collection_ ? collection_->indexof(this) : -1; }

void TCColumn::changed() {
    if (collection_) collection_->Update(this);
}

void TCColumn::setTitleMargins(bool on) { title_margins_ = on; changed(); }
void TCColumn::setTitleOrient(TTitleOrient v) { title_orient_ = v; changed(); }
void TCColumn::setTitleAlign(TTitleAlign v) { title_align_ = v; changed(); }
void TCColumn::setTitlePlace(TTitlePlace v) { title_place_ = v; changed(); }
void TCColumn::setHintShow(bool on) { hint_show_ = on; changed(); }
void TCColumn::setHint(const QString& text) { hint_ = text; }
void TCColumn::setHintColor(vcl::tcolor c) { hint_color_ = c; changed(); }
void TCColumn::setMargins(int v) { margins_ = v; changed(); }
void TCColumn::setWidth(int v) { width_ = v; changed(); }
void TCColumn::setPen(const vcl::Pen& pen) { pen_ = pen; changed(); }
void TCColumn::setHintPen(const vcl::Pen& pen) { hint_pen_ = pen; changed(); }
void TCColumn::setBrush(const vcl::Brush& brush) { brush_ = brush; changed(); }
void TCColumn::setBrushColor(vcl::tcolor c) {
    brush_.color = c;
    brush_.style = vcl::bsSolid;
    changed();
}
void TCColumn::setValue(double v) { value_ = v; changed(); }
void TCColumn::setTitle(const QString& text) { title_ = text; changed(); }
void TCColumn::setHintFont(const vcl::Font& font) { hint_font_ = font; changed(); }
void TCColumn::setHintFontSize(int size) { hint_font_.size = size; changed(); }
void TCColumn::setFont(const vcl::Font& font) { font_ = font; changed(); }
void TCColumn::setVisible(bool on) { visible_ = on; changed(); }

QString TCColumn::hint_text() const {
    if (!hint_.isEmpty()) return hint_;
    return QString::fromStdString(float_to_str(value_));
}

// ---- TColumnsChart ----

TColumnsChart::TColumnsChart(TSimpleChart* chart) : chart_(chart) {}

TColumnsChart::~TColumnsChart() {
    // The columns must not report to a chart that is going.
    chart_ = nullptr;
    for (auto& item : items_) item->collection_ = nullptr;
}

TCColumn* TColumnsChart::Items(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(i)].get();
}

TCColumn* TColumnsChart::Add() {
    items_.push_back(std::make_unique<TCColumn>(this));
    Update(nullptr);
    return items_.back().get();
}

void TColumnsChart::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    items_.erase(items_.begin() + i);
    Update(nullptr);
}

void TColumnsChart::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Update(nullptr);
}

void TColumnsChart::Assign(const TColumnsChart& other) {
    if (&other == this) return;
    BeginUpdate();
    items_.clear();
    for (const auto& item : other.items_) Add()->Assign(*item);
    EndUpdate();
}

void TColumnsChart::BeginUpdate() { ++update_count_; }

void TColumnsChart::EndUpdate() {
    if (update_count_ > 0 && --update_count_ == 0) Update(nullptr);
}

int TColumnsChart::indexof(const TCColumn* column) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == column) return static_cast<int>(i);
    return -1;
}

void TColumnsChart::Update(TCColumn*) {
    if (update_count_ == 0 && chart_) chart_->Redraw();
}

// ---- TSimpleChart ----

TSimpleChart::TSimpleChart(QWidget* parent) : QWidget(parent), columns_(std::make_unique<TColumnsChart>(this)) {
    resize(105, 105);
}

TSimpleChart::~TSimpleChart() = default;

void TSimpleChart::Assign(const TSimpleChart& other) {
    if (&other == this) return;
    columns_->Assign(*other.columns_);
    paint_grid_ = other.paint_grid_;
    chart_type_ = other.chart_type_;
    begin_grad_ = other.begin_grad_;
    gray_ = other.gray_;
    solid_ = other.solid_;
    border_width_ = other.border_width_;
    disable_drawing_ = other.disable_drawing_;
    title_ = other.title_;
    title_align_ = other.title_align_;
    title_place_ = other.title_place_;
    invalidate();
}

void TSimpleChart::invalidate() { update(); }

void TSimpleChart::setTitleAlign(TTitleAlign v) { title_align_ = v; invalidate(); }
void TSimpleChart::setTitlePlace(TTitlePlace v) { title_place_ = v; invalidate(); }
void TSimpleChart::setTitle(const QString& text) { title_ = text; invalidate(); }
void TSimpleChart::setDisableDrawing(bool on) { disable_drawing_ = on; invalidate(); }
void TSimpleChart::setBorderWidth(int v) { border_width_ = v; invalidate(); }
void TSimpleChart::setSolid(int v) { solid_ = v; invalidate(); }
void TSimpleChart::setGray(bool on) { gray_ = on; invalidate(); }
void TSimpleChart::setColumns(const TColumnsChart& columns) { columns_->Assign(columns); invalidate(); }
void TSimpleChart::setPaintGrid(bool on) { paint_grid_ = on; invalidate(); }
void TSimpleChart::setGridNumeric(bool on) { grid_numeric_ = on; invalidate(); }

void TSimpleChart::setChartType(TChartType v) {
    if (v == chart_type_) return;
    chart_type_ = v;
    invalidate();
}

void TSimpleChart::setBeginGrad(int v) {
    if (v < 0 || v > 360) return;
    begin_grad_ = v;
    invalidate();
}

void TSimpleChart::setCreateColor(TDefineColor v) { create_color_ = v; invalidate(); }

int TSimpleChart::TotalWidth() const {
    const int n = columns_->Count();
    if (n == 0) return 0;
    int total = 0;
    for (int i = 0; i < n; ++i) total += columns_->Items(i)->Margins() + columns_->Items(i)->Width();
    return total - columns_->Items(n - 1)->Margins();
}

double TSimpleChart::MaxValue() const {
    const int n = columns_->Count();
    if (n == 0) return 0;
    double m = columns_->Items(0)->Value();
    for (int i = 1; i < n; ++i) m = std::max(m, columns_->Items(i)->Value());
    return m;
}

double TSimpleChart::SumValues() const {
    double s = 0;
    for (int i = 0; i < columns_->Count(); ++i) s += columns_->Items(i)->Value();
    return s;
}

void TSimpleChart::DrawChart(vcl::Canvas& canvas, const vcl::Rect& rect) {
    const int w = rect.width();
    const int h = rect.height();
    if (w <= 0 || h <= 0) return;
    // A transparent picture in place of a key colour: smoothed edges then
    // blend into the target instead of carrying a fringe of the key.
    QImage bitmap(w, h, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    const int dpm_x = nearest(canvas.dpi_x() / 0.0254);
    const int dpm_y = nearest(canvas.dpi_y() / 0.0254);
    bitmap.setDotsPerMeterX(dpm_x);
    bitmap.setDotsPerMeterY(dpm_y);
    if (columns_->Count() > 0) {
        vcl::Canvas picture(&bitmap);
        PaintChart(*this, picture, vcl::Rect{0, 0, w, h});
    }
    canvas.brush.style = vcl::bsClear;
    canvas.painter().drawImage(QPoint(rect.left, rect.top), bitmap);
}

void TSimpleChart::Redraw() {
    if (disable_drawing_ || !parentWidget()) return;
    update();
}

void TSimpleChart::paintEvent(QPaintEvent*) {
    if (parentWidget() && !disable_drawing_) {
        vcl::Canvas canvas(this);
        DrawChart(canvas, vcl::Rect::from(rect()));
    }
    if (OnPaint) OnPaint(this);
}

}  // namespace tb::chart
