#pragma once
#include <QImage>

// The pictures of the list windows' tool buttons, drawn once.
namespace tb {

enum t_toolglyph { tgExit, tgSort, tgFind, tgAgain, tgFilter, tgNoFilter, tgRefresh, tgPreview, tgPrint, tgDetail, tgXml,
                   tgAppend, tgEdit, tgDelete, tgInternet, tgRights, tgAttach, tgPictures, tgPassword, tgImport,
                   tgMembers, tgQuestions };

// A 24 by 24 picture on a transparent background.
QImage tool_glyph(t_toolglyph which);

}  // namespace tb
