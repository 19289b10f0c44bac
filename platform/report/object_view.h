#pragma once
#include <QPainter>
#include <QRectF>
#include <QString>

#include "platform/report/report_graphic.h"
#include "platform/report/report_template.h"

// An object of a page about to be drawn, as the report's object event sees
// it: its kind, its picture and picture flags, its rectangle in page pixels
// and the painter of the page being drawn. Changes to the picture and the
// flags apply to this drawing only (the template keeps its own). The object
// is drawn after the event, so what the event paints on the painter lies
// below it: a chart meant to replace a picture object's picture (a logo, say)
// is set as the picture here rather than painted under it.
namespace tb::report {

class ObjectView {
public:
    ObjectView(const ReportObject& object, const QRectF& rect, QPainter& painter)
        : object_(object), rect_(rect), painter_(painter), picture_(object.picture), flags_(object.pictureFlags) {}

    ObjectKind kind() const { return object_.kind; }
    bool isText() const { return object_.kind == ObjectKind::Text; }
    bool isPicture() const { return object_.kind == ObjectKind::Picture; }
    const QString& name() const { return object_.name; }

    const Graphic& picture() const { return picture_; }
    void setPicture(Graphic picture) { picture_ = std::move(picture); }
    // A chart drawn for the object may reach past its frame (pie callouts,
    // axis dates): such a picture is drawn without clipping to the object.
    void setPictureUnclipped(bool unclipped) { unclipped_ = unclipped; }
    bool pictureUnclipped() const { return unclipped_; }
    bool pictureEmpty() const { return picture_.isEmpty(); }
    unsigned pictureFlags() const { return flags_; }
    void setPictureFlags(unsigned flags) { flags_ = flags; }

    double x() const { return rect_.x(); }
    double y() const { return rect_.y(); }
    double dx() const { return rect_.width(); }
    double dy() const { return rect_.height(); }
    QRectF rect() const { return rect_; }

    QPainter& painter() { return painter_; }
    const ReportObject& object() const { return object_; }

private:
    const ReportObject& object_;
    QRectF rect_;
    QPainter& painter_;
    Graphic picture_;
    bool unclipped_ = false;
    unsigned flags_;
};

}  // namespace tb::report
