#pragma once
#include <string>
#include <vector>

class QWidget;

namespace tbtest {

// What a window shows cut, one line per fault: a label, check box or button
// whose text is wider than the room it has, or a control that reaches past
// the edge of the control it lies on. Hidden controls are left out.
std::vector<std::string> cut_texts(QWidget* window);

// A picture of the widget in the build folder under the name (".png" added).
void save_picture(QWidget* widget, const std::string& name);

}  // namespace tbtest
