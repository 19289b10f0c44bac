#include "platform/report/report_engine.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/lang.h"
#include "platform/report/object_painter.h"
#include "platform/report/report_value.h"
#include "tests/platform/report/report_fixture.h"
#include "tests/support/recording_display.h"

namespace {

using namespace tb::report;
using report_test::RowsDataset;
using report_test::templateXml;

class ReportEngine : public ::testing::Test {
protected:
    void SetUp() override {
        tb::set_date_formats();
        tb::set_lang_russian(true);
        report.showProgress = false;
        report.addDataset("ds_main", &ds);
        report.onGetValue = [this](const QString& name, QVariant& value) {
            asked << name;
            auto p = params.find(name);
            if (p != params.end())
                value = p->second;
            else
                value = ds.value(name);
        };
    }
    void load(const QString& xml) { report_test::loadXml(report, dir, xml); }
    void prepareOrFail() { ASSERT_TRUE(report.prepare()) << report.lastError().toStdString(); }

    // The text item with exactly this text on the page; none when absent.
    const DisplayItem* item(int page, const QString& text) {
        for (const DisplayItem& i : report.page(page).items)
            if (i.kind == ObjectKind::Text && i.text == text) return &i;
        return nullptr;
    }
    QImage render(int page) {
        const PreparedPage& p = report.page(page);
        QImage img(p.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.drawPicture(0, 0, p.metafile.picture());
        return img;
    }

    tbtest::temp_dir dir;
    tbtest::recording_display screen;
    Report report;
    RowsDataset ds;
    std::map<QString, QVariant> params;
    QStringList asked;
};

TEST_F(ReportEngine, BandsBreakPagesAndRepeatHeaders) {
    load(report_test::pagedTemplate());
    ds.rows = report_test::namedRows(20);
    params["$date_1"] = QStringLiteral("01.01.2009");
    prepareOrFail();

    ASSERT_EQ(report.pageCount(), 3);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(report.page(p).size(), QSize(480, 960));

    EXPECT_TRUE(report.page(0).holds("Остатки на 01.01.2009", BandKind::ReportTitle));
    EXPECT_FALSE(report.page(1).holds("Остатки на", BandKind::ReportTitle));
    // The page header is left off the first page by its option.
    EXPECT_TRUE(report.page(0).itemsOf(BandKind::PageHeader).empty());
    for (int p = 1; p < 3; ++p) {
        const DisplayItem* h = item(p, "Заголовок страницы");
        ASSERT_TRUE(h) << p;
        EXPECT_EQ(h->band, BandKind::PageHeader);
        EXPECT_EQ(h->rect.top(), 0);
    }
    // The column header stands above the data on every page.
    const double columnTop[] = {100, 50, 50};
    for (int p = 0; p < 3; ++p) {
        const DisplayItem* c = item(p, "Наименование");
        ASSERT_TRUE(c) << p;
        EXPECT_EQ(c->band, BandKind::ColumnHeader);
        EXPECT_EQ(c->rect.top(), columnTop[p]);
    }
    // Rows 1-7, 8-15, 16-20; each row's text 10 pixels into its band.
    for (int row = 1; row <= 20; ++row) {
        const int page = row <= 7 ? 0 : row <= 15 ? 1 : 2;
        const int first = page == 0 ? 1 : page == 1 ? 8 : 16;
        const double bandTop = (page == 0 ? 130 : 80) + 100 * (row - first);
        const DisplayItem* r = item(page, QStringLiteral("Строка %1: Имя %1").arg(row));
        ASSERT_TRUE(r) << row;
        EXPECT_EQ(r->band, BandKind::MasterData);
        EXPECT_EQ(r->bandName, "Rows");
        EXPECT_EQ(r->object, "RowText");
        EXPECT_EQ(r->rect, QRectF(10, bandTop + 10, 300, 20)) << row;
    }
    // Page numbers with the total, at the bottom of each page.
    for (int p = 0; p < 3; ++p) {
        const DisplayItem* f = item(p, QStringLiteral("Стр. %1 из 3").arg(p + 1));
        ASSERT_TRUE(f) << p;
        EXPECT_EQ(f->band, BandKind::PageFooter);
        EXPECT_EQ(f->rect.top(), 900);
    }
    const DisplayItem* footer = item(2, "Итого строк: 20");
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->band, BandKind::MasterFooter);
    EXPECT_EQ(footer->rect.top(), 580);
    const DisplayItem* summary = item(2, "Конец отчета");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->band, BandKind::ReportSummary);
    EXPECT_EQ(summary->rect.top(), 680);
}

TEST_F(ReportEngine, TotalPagesNeedsASecondLayoutOnlyWhenUsed) {
    load(report_test::pagedTemplate());
    ds.rows = report_test::namedRows(8);   // 7 rows on page 1, the 8th on page 2
    prepareOrFail();
    EXPECT_EQ(report.pageCount(), 2);
    EXPECT_TRUE(item(0, "Стр. 1 из 2"));
    EXPECT_TRUE(item(1, "Стр. 2 из 2"));
    EXPECT_EQ(ds.firsts, 2);
    EXPECT_EQ(ds.inits, 2);
    EXPECT_EQ(ds.exits, 2);

    load(templateXml(R"(
  <band kind="master-data" height="100" dataset="ds_main"><text x="0" y="0" width="100" height="20"><line>[v_name]</line></text></band>
  <band kind="page-footer" height="60"><text x="0" y="0" width="100" height="20"><line>Стр. [PAGE#]</line></text></band>)",
                     report_test::exactPage()));
    ds.firsts = ds.inits = ds.exits = 0;
    ds.rows = report_test::namedRows(10);   // 9 rows of 100 above the footer's 60
    prepareOrFail();
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_TRUE(item(0, "Имя 9"));
    EXPECT_TRUE(item(1, "Имя 10"));
    EXPECT_TRUE(item(1, "Стр. 2"));
    EXPECT_EQ(ds.firsts, 1);
    EXPECT_EQ(ds.inits, 1);
    EXPECT_EQ(ds.exits, 1);
}

TEST_F(ReportEngine, StretchedBandsGrowWithWordWrappedText) {
    load(templateXml(R"(
  <band kind="master-data" name="Rows" height="20" stretch="1" dataset="ds_main">
    <text name="Comment" x="0" y="0" width="150" height="20" wrap="1" stretch="1" frame="all"><line>[v_moving_comment]</line></text>
    <text name="Sum" x="150" y="0" width="80" height="20" stretch="1" frame="all" align="right" number-format="#,##0.00"><line>[v_sum]</line></text>
    <text name="No" x="230" y="0" width="40" height="20"><line>[LINE#]</line></text>
  </band>)",
                     report_test::exactPage()));
    const QString comment = QStringLiteral("Оплата за коммунальные услуги и электроэнергию за декабрь 2008 г");
    ASSERT_EQ(comment.size(), 64);
    ds.rows = {{{"v_moving_comment", comment}, {"v_sum", 1234.5}},
               {{"v_moving_comment", QStringLiteral("Хлеб")}, {"v_sum", 20}},
               {{"v_moving_comment", QStringLiteral("Сверхдлинноесловобезпробеловкотороенепомещаетсявстроку")}, {"v_sum", 1}}};
    prepareOrFail();
    ASSERT_EQ(report.pageCount(), 1);

    const DisplayItem* long1 = item(0, comment);
    ASSERT_TRUE(long1);
    ASSERT_GE(long1->lines.size(), 3);
    EXPECT_EQ(long1->lines.join(' '), comment);   // broken between words only
    QFontMetricsF fm(FontSpec().qfont());
    for (const QString& l : long1->lines) EXPECT_LE(fm.horizontalAdvance(l), 146.01) << l.toStdString();
    const double needed = long1->lines.size() * fm.lineSpacing() + 2;
    EXPECT_NEAR(long1->rect.height(), needed, 0.01);
    // The other stretching object grows with it; the fixed one keeps its height.
    const DisplayItem* sum = item(0, "1 234.50");
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->rect.height(), long1->rect.height());
    EXPECT_EQ(item(0, "1")->rect.height(), 20);

    // The next row starts under the stretched one; a short text keeps the band's height.
    const DisplayItem* bread = item(0, "Хлеб");
    ASSERT_TRUE(bread);
    EXPECT_NEAR(bread->rect.top(), needed, 0.01);
    EXPECT_EQ(bread->rect.height(), 20);
    EXPECT_EQ(bread->lines, QStringList{"Хлеб"});

    // A word wider than the object is broken between characters.
    const DisplayItem* word = item(0, ds.rows[2].at("v_moving_comment").toString());
    ASSERT_TRUE(word);
    EXPECT_GE(word->lines.size(), 2);
    EXPECT_EQ(word->lines.join(QString()), ds.rows[2].at("v_moving_comment").toString());
    EXPECT_NEAR(word->rect.top(), needed + 20, 0.01);
}

TEST_F(ReportEngine, NamesGoWholeThroughTheValueEvent) {
    load(templateXml(R"(
  <variable name="Двойная сумма" value="[v_sum] * 2"/>
  <band kind="report-title" height="100">
    <text x="0" y="0" width="400" height="20"><line>[%people_fio], [%firm name]</line></text>
    <text x="0" y="20" width="400" height="20"><line>Период: [$date_1] - [$date_2]</line></text>
    <text x="0" y="40" width="400" height="20"><line>[Двойная сумма] / [v_unknown]!</line></text>
  </band>)"));
    params = {{"%people_fio", QStringLiteral("Петров П.П.")},
              {"%firm name", QStringLiteral("ООО \"Ромашка\"")},
              {"$date_1", QStringLiteral("01.01.2009")},
              {"$date_2", QStringLiteral("31.01.2009")},
              {"v_sum", 10.25}};
    prepareOrFail();
    EXPECT_TRUE(item(0, "Петров П.П., ООО \"Ромашка\""));
    EXPECT_TRUE(item(0, "Период: 01.01.2009 - 31.01.2009"));
    EXPECT_TRUE(item(0, "20.5 / !"));   // a name nobody knows prints as empty
    // The engine passed the names as written, "%" and "$" included; the
    // template variable was resolved by the engine itself.
    EXPECT_EQ(asked, (QStringList{"%people_fio", "%firm name", "$date_1", "$date_2", "v_sum", "v_unknown"}));
    EXPECT_EQ(report.calc("[v_sum] + 1").toDouble(), 11.25);
    EXPECT_EQ(report.calc("[%people_fio]").toString(), "Петров П.П.");
}

TEST_F(ReportEngine, UserFunctionsAreEvaluatedAgain) {
    load(templateXml(R"(
  <band kind="master-data" height="20" dataset="ds_main">
    <text name="No" x="0" y="0" width="40" height="20"><line>[mn()]</line></text>
    <text name="Date" x="40" y="0" width="200" height="20"><line>[fdt([v_moving_date])]</line></text>
    <text name="Ten" x="240" y="0" width="100" height="20"><line>[MN() * 10]</line></text>
  </band>)"));
    ds.rows = {{{"v_moving_date", dateTimeValue(tb::encode_date(2024, 3, 5) + tb::encode_time(14, 7, 0, 0))}},
               {{"v_moving_date", QVariant()}},
               {{"v_moving_date", QStringLiteral("31.12.2008 10:30")}}};
    QStringList args;
    int row = 0;
    report.onUserFunction = [&](const QString& name, const QString& p1, const QString&, const QString&,
                                QVariant& result) {
        args << name + "(" + p1 + ")";
        if (name.compare("mn", Qt::CaseInsensitive) == 0) {
            result = QStringLiteral("'%1'").arg(ds.current() + 1);
        } else if (name.compare("fdt", Qt::CaseInsensitive) == 0) {
            auto dt = toDateTime(report.calc(p1));
            result = dt ? "'" + QString::fromStdString(tb::format_datetime(tb::event_dateformat(), *dt)) + "'"
                        : QStringLiteral("''");
        }
        ++row;
    };
    prepareOrFail();
    const char* expected[3][3] = {{"1", "05.03.2024 14:07", "10"}, {"2", "", "20"}, {"3", "31.12.2008 10:30", "30"}};
    std::vector<const DisplayItem*> texts;
    for (const DisplayItem& i : report.page(0).items) texts.push_back(&i);
    ASSERT_EQ(texts.size(), 9u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(texts[r * 3 + c]->text, QString::fromUtf8(expected[r][c])) << r << c;
    EXPECT_EQ(args.mid(0, 3), (QStringList{"mn()", "fdt([v_moving_date])", "MN()"}));

    // A function the event leaves alone is unknown, and preparing fails.
    load(templateXml(R"(<band kind="report-title" height="20"><text x="0" y="0" width="40" height="20"><line>[zz(1)]</line></text></band>)"));
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.lastError(), "Неизвестная функция отчета \"zz\".");
    EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(ReportEngine, FailedPreparingKeepsTheMessageAndLeavesNoPages) {
    load(report_test::pagedTemplate());
    ds.rows = report_test::namedRows(3);
    prepareOrFail();
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_TRUE(report.canRebuild());

    report.onGetValue = [](const QString& name, QVariant&) {
        if (name == "$date_1") throw tb::e_error("Не найден параметр \"date_1\"");
    };
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.lastError(), "Не найден параметр \"date_1\"");
    EXPECT_EQ(report.pageCount(), 0);
    EXPECT_FALSE(report.canRebuild());
    EXPECT_EQ(ds.inits, ds.exits);   // the data set was closed after the error
    EXPECT_TRUE(screen.boxes.empty());   // the engine shows nothing itself

    report.onGetValue = nullptr;
    EXPECT_TRUE(report.prepare());
    EXPECT_TRUE(report.lastError().isEmpty());

    // A data set the template names but nobody registered.
    report.removeDataset("ds_main");
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.lastError(), "Не найден набор данных отчета \"ds_main\".");
    report.addDataset("ds_main", &ds);

    // Events may not prepare or replace the template under way.
    report.onGetValue = [this](const QString&, QVariant&) { report.prepare(); };
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.lastError(), "Отчет уже формируется.");
    report.onGetValue = [this](const QString&, QVariant&) { report.clearTemplate(); };
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.lastError(), "Шаблон отчета нельзя менять, пока отчет формируется.");
    EXPECT_TRUE(report.hasTemplate());

    report.clearTemplate();
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.lastError(), "Шаблон отчета не загружен.");
}

TEST_F(ReportEngine, DetailBandsFollowTheirMasterAndSummariesSeeNoRow) {
    RowsDataset detail;
    report.addDataset("DS_DETAIL", &detail);   // names compare without regard to case
    ds.rows = {{{"id", 1}, {"m_name", "A"}}, {{"id", 2}, {"m_name", "B"}}, {{"id", 3}, {"m_name", "C"}},
               {{"id", 4}, {"m_name", "скрытая"}, {"hidden", true}}};
    ds.filter = [](const report_test::Row& r) { return !r.count("hidden"); };
    detail.rows = {{{"master_id", 1}, {"d_item", "a1"}}, {{"master_id", 1}, {"d_item", "a2"}}, {{"master_id", 3}, {"d_item", "c1"}}};
    detail.filter = [&](const report_test::Row& r) { return ds.hasCurrent() && r.at("master_id") == ds.value("id"); };
    report.onGetValue = [&](const QString& name, QVariant& value) {
        value = name.startsWith("d_") ? detail.value(name) : ds.value(name);
    };
    load(templateXml(R"(
  <band kind="master-data" height="20" dataset="ds_main"><text x="0" y="0" width="200" height="20"><line>Группа [m_name] ([LINE#])</line></text></band>
  <band kind="detail-data" height="20" dataset="ds_detail"><text x="20" y="0" width="200" height="20"><line>[d_item] ([LINE#])</line></text></band>
  <band kind="master-footer" height="20"><text x="0" y="0" width="200" height="20"><line>Конец: [m_name]</line></text></band>
  <band kind="report-summary" height="20"><text x="0" y="0" width="200" height="20"><line>Итог: [m_name]</line></text></band>)"));
    prepareOrFail();
    QStringList texts;
    for (const DisplayItem& i : report.page(0).items) texts << i.text;
    EXPECT_EQ(texts, (QStringList{"Группа A (1)", "a1 (1)", "a2 (2)", "Группа B (2)", "Группа C (3)", "c1 (1)", "Конец: ",
                                  "Итог: "}));
    EXPECT_EQ(detail.firsts, 3);   // once per master record
    EXPECT_EQ(detail.clears, 3);
    EXPECT_EQ(ds.clears, 1);
}

QImage filled(QColor c, QSize s) {
    QImage img(s, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QString pngBase64(const QImage& img) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(png.toBase64());
}

TEST_F(ReportEngine, ObjectEventSeesEachObjectBeforeItIsDrawn) {
    load(templateXml(QStringLiteral(R"(
  <band kind="master-data" name="Rows" height="60" dataset="ds_main">
    <text name="Marker" x="0" y="0" width="200" height="20"><line>DIAGRAMM_KLASS</line><line>Имя: [v_name]</line></text>
    <picture name="Chart" x="200" y="0" width="100" height="50"><line>DIAGRAMM_CURR</line></picture>
    <picture name="Logo" x="300" y="0" width="60" height="40" stretch="1"><image>)") +
                         pngBase64(filled(Qt::blue, QSize(10, 10))) + QStringLiteral(R"(</image></picture>
    <shape name="Rule" kind="line" x="0" y="55" width="400" height="0"/>
  </band>)"),
                     report_test::exactPage()));
    ds.rows = report_test::namedRows(2);

    struct seen {
        QString name;
        ObjectKind kind;
        QRectF rect;
        bool pictureEmpty;
        int row;
        QStringList lines;
    };
    std::vector<seen> events;
    const Graphic logo(filled(Qt::red, QSize(20, 20)));
    report.onEnterRect = [&](QStringList& lines, ObjectView& view) {
        events.push_back({view.name(), view.kind(), view.rect(), view.pictureEmpty(), ds.current(), lines});
        if (view.isPicture() && view.pictureEmpty()) {
            view.setPicture(logo);   // as the runner does with its logo
            view.setPictureFlags(PictureCentre);
        }
        if (!lines.isEmpty() && lines[0] == "DIAGRAMM_CURR") {
            // A chart: drawn into a metafile that replaces the object's picture.
            Metafile chart(QPicture(), view.rect().size().toSize());
            QPainter p(&chart.picture());
            p.fillRect(QRect(QPoint(0, 0), chart.size()), Qt::green);
            p.end();
            view.setPicture(Graphic(chart));
            view.setPictureFlags(PictureStretch);
            lines[0].clear();
        }
        if (!lines.isEmpty() && lines[0] == "DIAGRAMM_KLASS") {
            view.painter().fillRect(QRectF(view.x() + 2, view.y() + 2, 5, 5), Qt::magenta);
            lines[0].clear();
        }
    };
    prepareOrFail();

    ASSERT_EQ(events.size(), 8u);
    for (int row = 0; row < 2; ++row) {
        const double top = row * 60;
        const seen* e = &events[row * 4];
        EXPECT_EQ(e[0].name, "Marker");
        EXPECT_EQ(e[0].kind, ObjectKind::Text);
        EXPECT_EQ(e[0].lines, (QStringList{"DIAGRAMM_KLASS", "Имя: [v_name]"}));   // the lines as written
        EXPECT_EQ(e[1].name, "Chart");
        EXPECT_EQ(e[1].kind, ObjectKind::Picture);
        EXPECT_EQ(e[1].rect, QRectF(200, top, 100, 50));
        EXPECT_TRUE(e[1].pictureEmpty);
        EXPECT_EQ(e[2].name, "Logo");
        EXPECT_FALSE(e[2].pictureEmpty);
        EXPECT_EQ(e[3].kind, ObjectKind::Line);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(e[k].row, row);   // on the record being printed
    }
    // Changed lines are what is printed; the template keeps its own.
    EXPECT_TRUE(item(0, "\nИмя: Имя 1"));
    EXPECT_TRUE(item(0, "\nИмя: Имя 2"));
    EXPECT_EQ(report.templateModel().bands[0].objects[0].lines[0], "DIAGRAMM_KLASS");
    EXPECT_TRUE(report.templateModel().bands[0].objects[1].picture.isEmpty());

    const QImage page = render(0);
    EXPECT_EQ(page.pixelColor(4, 4), QColor(Qt::magenta));     // drawn on the page's painter
    EXPECT_EQ(page.pixelColor(250, 25), QColor(Qt::green));    // the chart replaced the logo
    EXPECT_EQ(page.pixelColor(250, 85), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(330, 20), QColor(Qt::blue));     // the embedded picture, stretched
    EXPECT_EQ(page.pixelColor(359, 39), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(330, 45), QColor(Qt::white));
    for (const DisplayItem& i : report.page(0).items)
        if (i.kind == ObjectKind::Picture) {
            EXPECT_TRUE(i.pictureDrawn) << i.object.toStdString();
        }
}

TEST_F(ReportEngine, PicturesFollowTheirFlags) {
    // A 20 x 10 picture in a 100 x 50 object.
    const QRectF r(0, 0, 100, 50);
    const QSize s(20, 10);
    EXPECT_EQ(pictureTarget(r, s, 0), QRectF(0, 0, 20, 10));
    EXPECT_EQ(pictureTarget(r, s, PictureCentre), QRectF(40, 20, 20, 10));
    EXPECT_EQ(pictureTarget(r, s, PictureStretch), QRectF(0, 0, 100, 50));
    EXPECT_EQ(pictureTarget(r, QSize(20, 20), PictureStretch | PictureKeepAspect), QRectF(0, 0, 50, 50));
    EXPECT_EQ(pictureTarget(r, QSize(20, 20), PictureStretch | PictureKeepAspect | PictureCentre), QRectF(25, 0, 50, 50));
    EXPECT_TRUE(pictureTarget(r, QSize(), PictureStretch).isNull());
    EXPECT_TRUE(Graphic::emptyMetafile().isEmpty());
    EXPECT_TRUE(Graphic::emptyMetafile().isMetafile());
    EXPECT_TRUE(Graphic().isNone());
}

TEST_F(ReportEngine, PagesKeepTheTemplatesPaperAndMargins) {
    load(templateXml(R"(<band kind="report-title" height="20"><text name="T" x="5" y="3" width="100" height="20"><line>А4</line></text></band>)",
                     R"(<page size="A4" orientation="landscape" left-margin="20" top-margin="15"/>)"));
    prepareOrFail();
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(report.page(0).size(), QSize(1123, 794));
    const DisplayItem* t = item(0, "А4");
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->rect.left(), 20 * 96 / 25.4 + 5, 0.01);
    EXPECT_NEAR(t->rect.top(), 15 * 96 / 25.4 + 3, 0.01);
    EXPECT_EQ(report.page(0).paper.id(), QPageSize::A4);
    EXPECT_EQ(report.page(0).orientation, QPageLayout::Landscape);
    EXPECT_THROW(report.page(1), tb::e_error);
    report.clearPrepared();
    EXPECT_EQ(report.pageCount(), 0);
    EXPECT_FALSE(report.canRebuild());
}

TEST_F(ReportEngine, ProgressWindowWhilePreparing) {
    load(report_test::pagedTemplate());
    ds.rows = report_test::namedRows(10);
    report.showProgress = true;
    prepareOrFail();
    EXPECT_GE(screen.count(tbtest::recording_display::call::show), 1);
    EXPECT_FALSE(screen.progress_visible);
    // Also closed when preparing fails.
    report.onGetValue = [](const QString&, QVariant&) { throw tb::e_error("x"); };
    EXPECT_FALSE(report.prepare());
    EXPECT_FALSE(screen.progress_visible);
}

}  // namespace

TEST_F(ReportEngine, OnlyPicturesMarkedUnclippedReachPastTheirObject) {
    load(templateXml(QStringLiteral(R"(
  <band kind="master-data" name="Rows" height="100" dataset="ds_main">
    <picture name="Chart" x="50" y="20" width="40" height="40"><line>DIAGRAMM_CURR</line></picture>
    <picture name="Logo" x="150" y="20" width="40" height="40"></picture>
  </band>)"),
                     report_test::exactPage()));
    ds.rows = report_test::namedRows(1);
    // Both pictures draw a 40 x 40 square and a mark 10 pixels left of it,
    // as a chart's callout reaches past the frame.
    auto spilling = [](QColor colour) {
        Metafile m(QPicture(), QSize(40, 40));
        QPainter p(&m.picture());
        p.fillRect(QRect(-10, 0, 50, 40), colour);
        p.end();
        return Graphic(m);
    };
    report.onEnterRect = [&](QStringList& lines, ObjectView& view) {
        if (view.name() == "Chart") {
            view.setPicture(spilling(Qt::green));
            view.setPictureUnclipped(true);
            lines.clear();
        } else if (view.name() == "Logo") {
            view.setPicture(spilling(Qt::blue));
        }
    };
    prepareOrFail();
    const QImage page = render(0);
    EXPECT_EQ(page.pixelColor(60, 40), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(45, 40), QColor(Qt::green));    // the chart's spill is drawn
    EXPECT_EQ(page.pixelColor(160, 40), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(145, 40), QColor(Qt::white));   // a logo stays inside its frame
}

// A number wider than its text object ends in an ellipsis and keeps its
// leading digits: nothing of it is drawn left of the object (it used to
// print "000 000 000.00" for 100 000 000 000.00).
TEST_F(ReportEngine, ANumberWiderThanItsObjectIsElidedNotCutAtTheLeft) {
    load(templateXml(QStringLiteral(R"(
  <band kind="master-data" name="Rows" height="40" dataset="ds_main">
    <text name="Sum" x="100" y="10" width="60" height="18" font="DejaVu Sans" font-size="8" align="right">
      <line>100 000 000 000.00</line></text>
  </band>)"),
                     report_test::exactPage()));
    ds.rows = report_test::namedRows(1);
    prepareOrFail();
    const QImage page = render(0);
    auto ink = [&](int x0, int x1) {
        for (int y = 10; y < 28; ++y)
            for (int x = x0; x < x1; ++x)
                if (page.pixelColor(x, y).lightness() < 128) return true;
        return false;
    };
    EXPECT_TRUE(ink(100, 160));
    // The line ends in "…" (dots on the base line), not in the "0" of
    // ".00": the upper half of its last few pixels stays clear.
    bool upper = false;
    for (int y = 11; y < 16; ++y)
        for (int x = 152; x < 158; ++x)
            if (page.pixelColor(x, y).lightness() < 128) upper = true;
    EXPECT_FALSE(upper) << "the number is cut, not elided";
}
