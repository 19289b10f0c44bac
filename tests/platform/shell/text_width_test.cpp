#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <string>
#include <vector>

#include "core/base/string_list.h"
#include "platform/shell/text_width.h"

namespace {

tb::tslst lines_of(const std::vector<std::string>& texts) {
    tb::tslst list;
    for (const std::string& t : texts) list.add(t);
    return list;
}

int advance(const QFont& font, const std::string& text) {
    return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QFont dejavu(int points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"), points);
    font.setBold(bold);
    return font;
}

TEST(max_textwidth, widest_line_counts) {
    const QFont font = dejavu(10);
    EXPECT_EQ(tb::max_textwidth(tb::tslst(), font), 0);
    EXPECT_EQ(tb::max_textwidth(lines_of({""}), font), 0);

    const std::string longest = "Семейный бюджет на месяц";
    const int shorter = tb::max_textwidth(lines_of({"Да", longest, "Итого"}), font);
    EXPECT_EQ(shorter, advance(font, longest));
    EXPECT_GT(shorter, advance(font, "Итого"));
    EXPECT_EQ(tb::max_textwidth(lines_of({longest, "Да"}), font), shorter);   // order does not matter

    const std::string longer = longest + " и на весь 2024 год";
    const int grown = tb::max_textwidth(lines_of({"Да", longest, longer}), font);
    EXPECT_GT(grown, shorter);
    EXPECT_EQ(grown, advance(font, longer));

    // Characters, not bytes: one "Ж" is one letter wide.
    EXPECT_EQ(tb::max_textwidth(lines_of({"Ж"}), font), advance(font, "Ж"));
    EXPECT_LT(tb::max_textwidth(lines_of({"Ж"}), font), 2 * advance(font, "Ж"));
}

TEST(max_textwidth, font_description_and_device) {
    const tb::tslst lines = lines_of({"Остаток", "Расходы за неделю"});
    tb::font_desc desc;
    desc.face = "DejaVu Sans";
    desc.points = 10;
    const int plain = tb::max_textwidth(lines, desc);
    EXPECT_EQ(plain, tb::max_textwidth(lines, dejavu(10)));

    desc.bold = true;
    EXPECT_GT(tb::max_textwidth(lines, desc), plain);
    desc.bold = false;
    desc.points = 20;
    EXPECT_GT(tb::max_textwidth(lines, desc), plain * 3 / 2);
    desc.points = 0;   // no size: 8 points
    EXPECT_EQ(tb::max_textwidth(lines, desc), tb::max_textwidth(lines, dejavu(8)));

    // Points become pixels by the device's resolution.
    QImage at96(10, 10, QImage::Format_RGB32), at192(10, 10, QImage::Format_RGB32);
    at96.setDotsPerMeterX(3780);
    at96.setDotsPerMeterY(3780);
    at192.setDotsPerMeterX(7559);
    at192.setDotsPerMeterY(7559);
    const int low = tb::max_textwidth(lines, dejavu(10), &at96);
    const int high = tb::max_textwidth(lines, dejavu(10), &at192);
    EXPECT_GT(low, 0);
    EXPECT_GT(high, low * 18 / 10);
}

}  // namespace
