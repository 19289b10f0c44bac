#pragma once
#include <QRect>

#include <string>

#include "platform/report/report_graphic.h"

class QMenu;
class QWidget;

// The photo of a contact card or an account page: the picture in a frame,
// shrunk to fit with its proportions kept, and in its place the placeholder
// button "  (Фотография)" while there is none; a double click or the button
// chooses a picture file, the popup changes or removes it. The list keys
// are "det_blob_file" (the stored name, "null" for none), "image_change"
// ("1" once a file was chosen) and the stream "det_image_stream".
namespace tb {

class TButtonX;
class TParam;
class TV_CustFormX;

class t_photo_frame {
public:
    t_photo_frame(TV_CustFormX& form, QWidget* parent, const QRect& frame, const char* image_name,
                  const char* button_name);
    ~t_photo_frame();
    t_photo_frame(const t_photo_frame&) = delete;
    t_photo_frame& operator=(const t_photo_frame&) = delete;

    // The list the popup and the button work on.
    void attach(TParam& list) { list_ = &list; }
    // The stored picture (blob_type 1) of the link ("null": none) into the
    // frame. A picture that cannot be written to the temporary folder or
    // read shows as none but keeps its stored name, so that it stays as it
    // is unless the user changes it.
    void load_stored(TParam& list, const std::string& link);
    // The picture open dialog; a file that is no picture raises the picture
    // error and changes nothing.
    void choose(TParam& list);
    // Loads the file as the new photo, its bytes kept for the stream.
    void take_file(TParam& list, const std::string& path);
    void remove(TParam& list);
    // The photo's bytes into the list's stream when a photo is named.
    void write_stream(TParam& list) const;
    // Placeholder or picture in the frame.
    void fit();

    const report::Graphic& photo() const { return photo_; }
    QWidget* image() const { return image_; }
    TButtonX* button() const { return button_; }
    QMenu* menu() const { return menu_; }

private:
    report::Graphic photo_;
    std::string bytes_;
    QRect frame_;
    QWidget* image_ = nullptr;
    TButtonX* button_ = nullptr;
    QMenu* menu_ = nullptr;
    TParam* list_ = nullptr;
    QObject* filter_ = nullptr;
};

}  // namespace tb
