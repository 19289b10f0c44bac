#include "platform/report/template_loader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "platform/report/report_engine.h"
#include "tests/platform/report/report_fixture.h"

namespace {

using namespace tb::report;
using report_test::templateXml;

QString pngBase64(QColor color, QSize size) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(png.toBase64());
}

TEST(ReportTemplateLoader, ReadsTheWholeModel) {
    tbtest::temp_dir dir;
    const QString xml = templateXml(
        QStringLiteral(R"(
  <variable name="Двойная сумма" value="[v_sum] * 2"/>
  <band kind="report-title" name="Title" height="60">
    <text name="Memo1" x="0" y="5" width="400" height="20" font="DejaVu Serif" font-size="14"
          font-style="bold italic" color="#800000" align="center" valign="bottom" wrap="1"
          frame="left bottom" frame-width="2" frame-color="#0000ff" fill="#ffff00"
          number-format="#,##0.00" date-format="dd.mm.yyyy">
      <line>Остатки на [$date_1]</line>
      <line>  второй  ряд </line>
      <line/>
    </text>
    <picture name="Logo" x="410" y="0" width="100" height="50" centre="1">
      <line>DIAGRAMM_CURR</line>
      <image>
)") + pngBase64(Qt::red, QSize(8, 4)) +
            QStringLiteral(R"(
      </image>
    </picture>
  </band>
  <band kind="page-header" height="20" print-on-first-page="0"/>
  <band kind="master-data" name="Data" height="18" stretch="1" dataset="ds_main">
    <shape name="L" kind="line" x="0" y="17" width="500" height="0" pen-width="0.5" pen-color="#808080"/>
    <shape name="R" kind="rectangle" x="0" y="0" width="10" height="10" fill="none"/>
  </band>
  <band kind="detail-data" height="10" dataset="ds_detail"/>
  <band kind="master-footer" height="10"/>
  <band kind="page-footer" height="15"/>
)"),
        QStringLiteral(R"(<page size="A5" orientation="landscape" left-margin="5" top-margin="6" right-margin="7" bottom-margin="8"/>)"));
    Template t = loadTemplate(report_test::writeFile(dir, "totlrems.frf", xml.toUtf8()));

    EXPECT_EQ(t.page.sizeKind, PageSetup::Size::Named);
    EXPECT_EQ(t.page.size.id(), QPageSize::A5);
    EXPECT_EQ(t.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(t.page.margins, QMarginsF(5, 6, 7, 8));
    ASSERT_EQ(t.variables.size(), 1u);
    EXPECT_EQ(t.variables[0].name, "Двойная сумма");
    EXPECT_EQ(t.variables[0].expression, "[v_sum] * 2");

    ASSERT_EQ(t.bands.size(), 6u);
    const Band& title = t.bands[0];
    EXPECT_EQ(title.kind, BandKind::ReportTitle);
    EXPECT_EQ(title.name, "Title");
    EXPECT_EQ(title.height, 60);
    ASSERT_EQ(title.objects.size(), 2u);
    const ReportObject& memo = title.objects[0];
    EXPECT_EQ(memo.kind, ObjectKind::Text);
    EXPECT_EQ(memo.lines, (QStringList{"Остатки на [$date_1]", "  второй  ряд ", ""}));
    EXPECT_EQ(memo.font.face, "DejaVu Serif");
    EXPECT_EQ(memo.font.size, 14);
    EXPECT_TRUE(memo.font.bold && memo.font.italic && !memo.font.underline);
    EXPECT_EQ(memo.font.color, QColor(0x80, 0, 0));
    EXPECT_EQ(memo.align, HAlign::Center);
    EXPECT_EQ(memo.valign, VAlign::Bottom);
    EXPECT_TRUE(memo.wordWrap);
    EXPECT_EQ(memo.frame, unsigned(FrameLeft | FrameBottom));
    EXPECT_EQ(memo.frameWidth, 2);
    EXPECT_EQ(memo.frameColor, QColor(0, 0, 255));
    EXPECT_EQ(memo.fill, QColor(255, 255, 0));
    EXPECT_EQ(memo.numberFormat, "#,##0.00");
    EXPECT_EQ(memo.dateFormat, "dd.mm.yyyy");
    EXPECT_EQ(QRectF(memo.x, memo.y, memo.width, memo.height), QRectF(0, 5, 400, 20));

    const ReportObject& logo = title.objects[1];
    EXPECT_EQ(logo.kind, ObjectKind::Picture);
    EXPECT_EQ(logo.lines, QStringList{"DIAGRAMM_CURR"});
    EXPECT_EQ(logo.pictureFlags, unsigned(PictureCentre));
    ASSERT_TRUE(logo.picture.isImage());
    EXPECT_EQ(logo.picture.size(), QSize(8, 4));
    EXPECT_EQ(logo.picture.image()->pixelColor(3, 2), QColor(Qt::red));

    EXPECT_FALSE(t.bands[1].printOnFirstPage);
    const Band& data = t.bands[2];
    EXPECT_EQ(data.kind, BandKind::MasterData);
    EXPECT_TRUE(data.stretch);
    EXPECT_EQ(data.dataset, "ds_main");
    EXPECT_EQ(data.objects[0].kind, ObjectKind::Line);
    EXPECT_EQ(data.objects[0].penWidth, 0.5);
    EXPECT_EQ(data.objects[1].kind, ObjectKind::Rectangle);
    EXPECT_FALSE(data.objects[1].fill.isValid());
    EXPECT_EQ(t.bands[3].kind, BandKind::DetailData);
    EXPECT_EQ(t.bands[4].kind, BandKind::MasterFooter);
    EXPECT_EQ(t.bands[5].kind, BandKind::PageFooter);
}

TEST(ReportTemplateLoader, PageSizesCustomAndPrinter) {
    tbtest::temp_dir dir;
    Template custom = loadTemplate(report_test::writeFile(
        dir, "a.frf", templateXml({}, R"(<page size="custom" width="100" height="150.5"/>)").toUtf8()));
    EXPECT_EQ(custom.page.sizeKind, PageSetup::Size::Custom);
    EXPECT_EQ(custom.page.size.size(QPageSize::Millimeter), QSizeF(100, 150.5));
    Template printer =
        loadTemplate(report_test::writeFile(dir, "b.frf", templateXml({}, R"(<page size="printer"/>)").toUtf8()));
    EXPECT_EQ(printer.page.sizeKind, PageSetup::Size::Printer);
    Template defaults = loadTemplate(report_test::writeFile(dir, "c.frf", templateXml({}, {}).toUtf8()));
    EXPECT_EQ(defaults.page.size.id(), QPageSize::A4);
    EXPECT_EQ(defaults.page.margins, QMarginsF(10, 10, 10, 10));
}

// Anything that is not our template is refused, naming the file.
TEST(ReportTemplateLoader, RefusesEverythingElse) {
    tbtest::temp_dir dir;
    const QString band = QStringLiteral("<band kind=\"master-data\" height=\"10\" dataset=\"ds_main\"/>");
    struct {
        const char* what;
        QByteArray data;
        const char* detail;   // part of the detail line, when there is one
    } cases[] = {
        {"the component pack's binary form", QByteArray("\x01\x02\x00\x05TfrReport\x00\xff\xfe", 15), "XML"},
        {"plain text", "Остатки на 01.01.2009", "XML"},
        {"empty file", "", ""},
        {"another root", "<?xml version=\"1.0\"?><html/>", "<report>"},
        {"no format", "<report version=\"1\"/>", "tb-report"},
        {"another format", "<report format=\"fr2\" version=\"1\"/>", "tb-report"},
        {"another version", "<report format=\"tb-report\" version=\"2\"/>", "version"},
        {"unknown element", templateXml("<script>x</script>").toUtf8(), "unknown element <script>"},
        {"unknown attribute", templateXml("<band kind=\"page-header\" height=\"10\" colour=\"red\"/>").toUtf8(),
         "unknown attribute \"colour\""},
        {"bad number", templateXml("<band kind=\"page-header\" height=\"ten\"/>").toUtf8(), "height"},
        {"negative size", templateXml("<band kind=\"page-header\" height=\"-1\"/>").toUtf8(), "height"},
        {"unknown band kind", templateXml("<band kind=\"cross-tab\" height=\"10\"/>").toUtf8(), "cross-tab"},
        {"data band without data set", templateXml("<band kind=\"master-data\" height=\"10\"/>").toUtf8(), "dataset"},
        {"detail band without master", templateXml("<band kind=\"detail-data\" height=\"10\" dataset=\"d\"/>").toUtf8(),
         "master-data"},
        {"second title", templateXml("<band kind=\"report-title\" height=\"1\"/><band kind=\"report-title\" height=\"1\"/>").toUtf8(),
         "report-title"},
        {"object without geometry", templateXml("<band kind=\"page-header\" height=\"10\"><text x=\"0\"/></band>").toUtf8(),
         "missing attribute"},
        {"bad colour", templateXml("<band kind=\"page-header\" height=\"10\"><text x=\"0\" y=\"0\" width=\"1\" height=\"1\" color=\"reddish\"/></band>").toUtf8(),
         "color"},
        {"image not base64",
         templateXml("<band kind=\"page-header\" height=\"10\"><picture x=\"0\" y=\"0\" width=\"1\" height=\"1\"><image>***</image></picture></band>").toUtf8(),
         "PNG"},
        {"image not PNG",
         templateXml("<band kind=\"page-header\" height=\"10\"><picture x=\"0\" y=\"0\" width=\"1\" height=\"1\"><image>R0lGODlhAQABAAAAACw=</image></picture></band>").toUtf8(),
         "PNG"},
        {"text inside a band", templateXml("<band kind=\"page-header\" height=\"10\">loose</band>").toUtf8(), "unexpected text"},
        {"declared other encoding", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><report format=\"tb-report\" version=\"1\"/>",
         "UTF-8"},
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE report [<!ENTITY e \"x\">]><report format=\"tb-report\" version=\"1\"/>",
         ""},
        {"content after the root", (templateXml(band) + "<report/>").toUtf8(), ""},
        {"margins larger than the page", templateXml({}, R"(<page size="A5" left-margin="80" right-margin="80"/>)").toUtf8(),
         "margins"},
    };
    tb::set_lang_russian(false);
    for (const auto& c : cases) {
        const QString path = report_test::writeFile(dir, "totlrems.frf", c.data);
        try {
            loadTemplate(path);
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const tb::e_error& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.startsWith("Invalid report template: " + path)) << c.what << ": " << e.what();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.detail))) << c.what << ": " << e.what();
        }
    }
    tb::set_lang_russian(true);
    const QString path = report_test::writeFile(dir, "nacdouts.frf", "garbage");
    try {
        loadTemplate(path);
        ADD_FAILURE();
    } catch (const tb::e_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Неверный шаблон отчета: " + path)) << e.what();
    }
}

TEST(ReportTemplateLoader, MissingFileAndFailedLoadKeepTheLoadedTemplate) {
    tbtest::temp_dir dir;
    tb::set_lang_russian(false);
    const QString missing = QString::fromStdString(dir.file("nothere.frf"));
    try {
        loadTemplate(missing);
        ADD_FAILURE();
    } catch (const tb::e_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Cannot read the report template: " + missing);
    }

    Report report;
    report_test::loadXml(report, dir, templateXml("<band kind=\"page-header\" height=\"10\"/>"));
    ASSERT_TRUE(report.hasTemplate());
    EXPECT_THROW(report.loadFromFile(missing), tb::e_error);
    EXPECT_TRUE(report.hasTemplate());
    EXPECT_EQ(report.templateModel().bands.size(), 1u);
    report.clearTemplate();
    EXPECT_FALSE(report.hasTemplate());
    EXPECT_TRUE(report.templateModel().bands.empty());
}

}  // namespace
