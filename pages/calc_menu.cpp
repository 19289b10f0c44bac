#include "pages/calc_menu.h"

#include <QAction>
#include <QLineEdit>

#include <cmath>
#include <cstdio>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "pages/form_updt.h"
#include "ui/controls/pmenu_m.h"
#include "ui/vcl/application.h"

namespace tb {

namespace {

double operand(QLineEdit* edit) {
    if (!edit) raise_error("Поле калькулятора не задано.");
    // An empty amount counts as one unit.
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? 1 : str_to_float(text.toStdString());
}

double divide(double a, double b) {
    if (b == 0) throw e_error("Floating point division by zero");
    return a / b;
}

std::string fixed(double x, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, x);
    std::string s = buf;
    if (s == "-0" || s.rfind("-0.", 0) == 0) {
        bool zero = true;
        for (char c : s.substr(1))
            if (c != '0' && c != '.') zero = false;
        if (zero) s.erase(0, 1);
    }
    return s;
}

}  // namespace

std::string calc_amount_text(double x) { return fixed(x, 2); }

std::string calc_rate_text(double x) {
    std::string s = fixed(x, 4);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::vector<std::string> calc_menu_items(calc_button button) {
    switch (button) {
        case calc_button::received: return {"Сумма * Курс", "Сумма / Курс"};
        case calc_button::amount: return {"Получено * Курс", "Получено / Курс"};
        case calc_button::rate: return {"Сумма / Получено", "Получено / Сумма"};
    }
    return {};
}

void apply_calc_item(TV_FormUpdtN& d, const std::string& item) {
    QLineEdit* target = nullptr;
    std::string text;
    if (item == "Сумма * Курс" || item == "Сумма / Курс") {
        const double amount = operand(d.AmountEdit), rate = operand(d.RateEdit);
        text = calc_amount_text(item.find('*') != std::string::npos ? amount * rate : divide(amount, rate));
        target = d.ReceivedEdit;
    } else if (item == "Получено * Курс" || item == "Получено / Курс") {
        const double received = operand(d.ReceivedEdit), rate = operand(d.RateEdit);
        text = calc_amount_text(item.find('*') != std::string::npos ? received * rate : divide(received, rate));
        target = d.AmountEdit;
    } else if (item == "Сумма / Получено") {
        text = calc_rate_text(divide(operand(d.AmountEdit), operand(d.ReceivedEdit)));
        target = d.RateEdit;
    } else if (item == "Получено / Сумма") {
        text = calc_rate_text(divide(operand(d.ReceivedEdit), operand(d.AmountEdit)));
        target = d.RateEdit;
    } else {
        return;
    }
    target->setText(QString::fromStdString(text));
    target->setFocus();
}

void popup_calc_menu(TV_FormUpdtN& d, calc_button button, QWidget* pressed) {
    TPMenuM* menu = d.CalcMenu();
    menu->clear();
    for (const std::string& caption : calc_menu_items(button)) {
        QAction* a = menu->addAction(QString::fromStdString(caption));
        QObject::connect(a, &QAction::triggered, menu, [&d, caption] {
            vcl::guarded([&] { apply_calc_item(d, caption); });
        });
    }
    const QPoint below = pressed->mapToGlobal(QPoint(-1, pressed->height()));
    menu->Popup(below.x(), below.y());
}

}  // namespace tb
