#pragma once
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

// The calculator menu of the exchange and currency-calculator pages: the
// buttons beside the amount, received and rate edits pop up a menu whose
// items work one of the three values out of the other two.
namespace tb {

class TV_FormUpdtN;

enum class calc_button { amount, received, rate };

// The captions of the button's items, in order.
std::vector<std::string> calc_menu_items(calc_button button);

// Carries out the item on the dialog's AmountEdit, ReceivedEdit and
// RateEdit: amounts written "0.00", rates "0.####"; the focus goes to the
// edit that got the result. An operand that is no number raises the
// conversion error, a division by zero "Floating point division by zero";
// the result edit is then left as it was.
void apply_calc_item(TV_FormUpdtN& dialog, const std::string& item);

// Empties the dialog's calculator menu, fills it for the button and pops it
// up just below the button, its left edge one pixel left of the button's.
void popup_calc_menu(TV_FormUpdtN& dialog, calc_button button, QWidget* pressed);

// The texts of the two forms.
std::string calc_amount_text(double x);
std::string calc_rate_text(double x);

}  // namespace tb
