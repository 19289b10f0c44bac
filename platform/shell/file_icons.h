#pragma once
#include <QAbstractItemView>
#include <QPixmap>

#include <string_view>

// The desktop's icons of files, folders and file types. Icons come from the
// icon theme by the MIME type (QMimeDatabase names the type's icon and its
// generic icon); when the theme has neither, the style's own file and folder
// icons stand in, so a file or folder always has an icon. Each routine hands
// back one picture of the small or large icon size; a null pixmap stands for
// "no icon". Paths are UTF-8.
namespace tb {

// The small (false) or large (true) icon size of the style, in pixels.
int shell_icon_size(bool large);

// The icon of an existing file or folder, judged by its type (name and
// content): with plain set the large icon, otherwise the large or the small
// one as asked; a folder shows its open picture when "open" is set. Null when
// the path does not exist.
QPixmap get_shellicon(std::string_view path, bool plain, bool large, bool open);

// The small icon of a file type by its extension (with its dot), lower-cased
// first: the icon the theme has for the type. An extension the MIME database
// does not know gives the generic file icon; a known type whose icon the
// theme lacks gives the icon of ".txt".
QPixmap get_fileicon(std::string_view ext);

// The icon at the index of an icon location as the desktop writes them: an
// icon or picture file (a path holding "/"), or else an icon name of the
// theme. Blanks and double quotes are stripped from both ends first. A file
// holds one icon (its images are that icon's sizes), so only index 0 exists.
// Null when nothing could be read.
QPixmap extract_icon(std::string_view file, int index, bool small);

// Makes the view show the system image list's icons at their small size.
// Items take their icons from system_image_list::instance().icon(index).
void set_sysimagelist(QAbstractItemView& view);

// The index in the system image list of the small icon of a folder or of a
// file of that name, judged by the name and the folder switch alone: the
// file system is never asked.
int get_sysiconindex(std::string_view path, bool is_folder);

}  // namespace tb
