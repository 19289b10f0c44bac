#pragma once
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "ui/vcl/align_layout.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"
#include "ui/vcl/fonts.h"

// The chart control: one series of values, each held by a column, drawn as
// three-dimensional boxes, a pie, cylinders, one stacked cylinder or a
// three-dimensional line, with titles under the elements, callout boxes with
// the values and an optional value grid. The report charts use a chart only
// as a model that their painters draw elsewhere (DisableDrawing).
namespace tb::chart {

enum TChartType { ctCol, ctPie, ctColPie, ctPieCol, ctLine };
enum TDefineColor { dcTone, dc16Color, dcTwo, dcThree, dcFour };
enum TTitleOrient { toHor, toVer };
enum TTitleAlign { taLeft, taCenter, taRight };
enum TTitlePlace { tpTop, tpCenter, tpBottom };

class TColumnsChart;
class TSimpleChart;

// The fill colour that a scheme gives the column with the index.
vcl::tcolor scheme_color(TDefineColor scheme, int index);

// One value of the series. Every setter but setHint reports the change to
// the chart, which repaints.
class TCColumn {
public:
    // Made by TColumnsChart::Add; the brush colour comes from the chart's
    // scheme, the font from the chart's font.
    explicit TCColumn(TColumnsChart* collection);

    // Copies every property (pens, brush and fonts by value).
    void Assign(const TCColumn& other);
    // The position in the collection.
    int Index() const;
    TColumnsChart* Collection() const { return collection_; }

    bool TitleMargins() const { return title_margins_; }
    void setTitleMargins(bool on);
    TTitleOrient TitleOrient() const { return title_orient_; }
    void setTitleOrient(TTitleOrient v);
    TTitleAlign TitleAlign() const { return title_align_; }
    void setTitleAlign(TTitleAlign v);
    TTitlePlace TitlePlace() const { return title_place_; }
    void setTitlePlace(TTitlePlace v);
    bool HintShow() const { return hint_show_; }
    void setHintShow(bool on);
    // The callout text; empty means the value itself.
    const QString& Hint() const { return hint_; }
    void setHint(const QString& text);
    vcl::tcolor HintColor() const { return hint_color_; }
    void setHintColor(vcl::tcolor c);
    int Margins() const { return margins_; }
    void setMargins(int v);
    int Width() const { return width_; }
    void setWidth(int v);
    const vcl::Pen& Pen() const { return pen_; }
    void setPen(const vcl::Pen& pen);
    const vcl::Pen& HintPen() const { return hint_pen_; }
    void setHintPen(const vcl::Pen& pen);
    const vcl::Brush& Brush() const { return brush_; }
    void setBrush(const vcl::Brush& brush);
    void setBrushColor(vcl::tcolor c);
    double Value() const { return value_; }
    void setValue(double v);
    const QString& Title() const { return title_; }
    void setTitle(const QString& text);
    const vcl::Font& HintFont() const { return hint_font_; }
    void setHintFont(const vcl::Font& font);
    void setHintFontSize(int size);
    const vcl::Font& Font() const { return font_; }
    void setFont(const vcl::Font& font);
    bool Visible() const { return visible_; }
    void setVisible(bool on);

    // The callout text as drawn: Hint, or the value in its shortest form.
    QString hint_text() const;

private:
    friend class TColumnsChart;
    void changed();

    TColumnsChart* collection_;
    bool title_margins_ = false;
    TTitleOrient title_orient_ = toHor;
    TTitleAlign title_align_ = taLeft;
    TTitlePlace title_place_ = tpTop;
    bool hint_show_ = true;
    QString hint_;
    vcl::tcolor hint_color_ = vcl::rgb(192, 220, 192);
    int margins_ = 5;
    int width_ = 30;
    vcl::Pen pen_;
    vcl::Pen hint_pen_;
    vcl::Brush brush_;
    double value_ = 1.0;
    QString title_;
    vcl::Font hint_font_;
    vcl::Font font_;
    bool visible_ = true;
};

// The columns of a chart; owns them.
class TColumnsChart {
public:
    explicit TColumnsChart(TSimpleChart* chart);
    ~TColumnsChart();
    TColumnsChart(const TColumnsChart&) = delete;
    TColumnsChart& operator=(const TColumnsChart&) = delete;

    TSimpleChart* Chart() const { return chart_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TCColumn* Items(int i) const;
    TCColumn* operator[](int i) const { return Items(i); }
    // A new column at the end.
    TCColumn* Add();
    void Delete(int i);
    void Clear();
    // Empties this collection and adds a copy of every column of the other.
    void Assign(const TColumnsChart& other);

    // Changes inside the bracket reach the chart once, at its end.
    void BeginUpdate();
    void EndUpdate();

    int indexof(const TCColumn* column) const;
    // A column reports a change (null: the collection itself changed).
    void Update(TCColumn* column);

private:
    friend class TSimpleChart;
    TSimpleChart* chart_;
    std::vector<std::unique_ptr<TCColumn>> items_;
    int update_count_ = 0;
};

class TSimpleChart : public QWidget {
public:
    explicit TSimpleChart(QWidget* parent = nullptr);
    ~TSimpleChart() override;

    // Copies the columns, PaintGrid, ChartType, BeginGrad, Gray, Solid,
    // BorderWidth, DisableDrawing, Title, TitleAlign and TitlePlace.
    void Assign(const TSimpleChart& other);

    void setAlign(vcl::Align a) { vcl::set_align(this, a); }
    vcl::Align Align() const { return vcl::align_of(this); }
    TTitleAlign TitleAlign() const { return title_align_; }
    void setTitleAlign(TTitleAlign v);
    TTitlePlace TitlePlace() const { return title_place_; }
    void setTitlePlace(TTitlePlace v);
    const QString& Title() const { return title_; }
    void setTitle(const QString& text);
    // True: the control never paints its own surface.
    bool DisableDrawing() const { return disable_drawing_; }
    void setDisableDrawing(bool on);
    // Pixels between the drawing rectangle and the plot area on every side.
    int BorderWidth() const { return border_width_; }
    void setBorderWidth(int v);
    // The depth of the figures in pixels.
    int Solid() const { return solid_; }
    void setSolid(int v);
    // Elements and callout boxes drawn in their grays.
    bool Gray() const { return gray_; }
    void setGray(bool on);
    TColumnsChart& Columns() { return *columns_; }
    const TColumnsChart& Columns() const { return *columns_; }
    void setColumns(const TColumnsChart& columns);
    bool PaintGrid() const { return paint_grid_; }
    void setPaintGrid(bool on);
    bool GridNumeric() const { return grid_numeric_; }
    void setGridNumeric(bool on);
    TChartType ChartType() const { return chart_type_; }
    void setChartType(TChartType v);
    // The pie's starting bearing; the depth factor of the other kinds.
    // Values outside 0 to 360 are ignored.
    int BeginGrad() const { return begin_grad_; }
    void setBeginGrad(int v);
    TDefineColor CreateColor() const { return create_color_; }
    void setCreateColor(TDefineColor v);
    // Called after every paint of the control.
    std::function<void(TSimpleChart* chart)> OnPaint;

    // The sum of Margins + Width over all columns less the last Margins.
    int TotalWidth() const;
    // The largest value, from the first column's (0 without columns).
    double MaxValue() const;
    double SumValues() const;

    // Paints the chart into the rectangle of any canvas, through an
    // off-screen picture so that the figures never show half built; pixels
    // the painter leaves untouched keep the target's content.
    void DrawChart(vcl::Canvas& canvas, const vcl::Rect& rect);
    // Schedules a repaint of the own surface (none with DisableDrawing or
    // without a parent).
    void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void invalidate();

    std::unique_ptr<TColumnsChart> columns_;
    TTitleAlign title_align_ = taLeft;
    TTitlePlace title_place_ = tpTop;
    QString title_;
    bool disable_drawing_ = false;
    int border_width_ = 30;
    int solid_ = 30;
    bool gray_ = true;
    bool paint_grid_ = true;
    bool grid_numeric_ = false;
    TChartType chart_type_ = ctCol;
    int begin_grad_ = 0;
    TDefineColor create_color_ = dcTwo;
};

}  // namespace tb::chart
