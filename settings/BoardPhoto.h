#pragma once

#include <QImage>
#include <QPixmap>

// The board photograph of the main window, decoded with libjpeg from the progressive JPEG in the
// program's resources.
namespace boardphoto {

// The decoded photograph.
QImage photograph();

// A picture the compiled main window names by its file beside the form (the form's pixmap
// function): the photograph is decoded as above, and handed over without a copy; another
// picture is read from the program's resources under its file name.
QPixmap formPixmap(const char *fileName);

} // namespace boardphoto
