#pragma once
#include <QString>

#include <string>

#include "ui/controls/virtual_panel.h"

namespace tb {

class t_inifile;

// The form panel: an own panel whose user-set size is kept in the INI
// profile, in the section owner name + "\" + panel name + GUID.
class TPanlX : public TVirtualPanel {
public:
    explicit TPanlX(QWidget* parent = nullptr);

    QString GUID() const { return guid_; }
    void setGUID(const QString& guid) { guid_ = guid; }

    // The profile section of the panel.
    std::string layout_section() const;
    // Visible resizable panels: top and bottom ones write "height" and
    // "top", left and right ones "width" and "left". Nothing without a
    // profile.
    void savelayout(t_inifile* profile) const;
    // Reads the same keys (the current values as defaults) and takes them,
    // keeping the order of the siblings; also for a panel that is not
    // resizable.
    void loadlayout(t_inifile* profile);

    // A panel whose children cover it need not paint its background first.
    void set_opaque(bool on) { setAttribute(Qt::WA_OpaquePaintEvent, on); }

private:
    QString guid_;
};

}  // namespace tb
