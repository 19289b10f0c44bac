#pragma once
#include <string>

#include "ui/controls/virtual_checkbox.h"

// The form check box with a text value: ValueOk when checked, ValueNo when not.
namespace tb {

class TChkbX : public TVirtualCheckbox {
public:
    explicit TChkbX(QWidget* parent = nullptr);

    std::string ValueOk() const { return value_ok_; }
    void setValueOk(const std::string& v) { value_ok_ = v; }
    std::string ValueNo() const { return value_no_; }
    void setValueNo(const std::string& v) { value_no_ = v; }

    // ValueOk when checked, else ValueNo.
    std::string getvalue() const;
    // Checked exactly when the text equals ValueOk (case counts).
    void setvalue(const std::string& text);
    std::string Value() const { return getvalue(); }
    void setValue(const std::string& text) { setvalue(text); }

private:
    std::string value_ok_ = "1";
    std::string value_no_ = "0";
};

}  // namespace tb
