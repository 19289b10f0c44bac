#pragma once
#include <QIcon>

#include <functional>

// The program as a whole: its icon and the end of its run. The main block
// says how its message loop ends; the tray and the tray's password page end
// the program through EndProgram without asking the main window to close.
namespace tb {

// The application's icon; the program's own picture when none is set.
QIcon program_icon();

// The routine that ends the main block's loop (null: none runs).
void set_program_end(std::function<void()> end);
// Ends the program's run: the routine set, else the application's quit.
void EndProgram();

}  // namespace tb
