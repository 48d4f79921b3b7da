#pragma once

#include <QIcon>

// Registers the pictures compiled into the program. Call once, before the first picture is used.
void initPictures();

// Pictures of the tool bar and menus, by image number.
constexpr int toolBarPictureCount = 17;

// The splash window's picture, 640 x 428.
constexpr const char* splashPicturePath = ":/splash.jpg";

// The picture for image number 0 .. toolBarPictureCount - 1, at 16 and 32 pixels; a null icon
// for any other number.
QIcon toolBarIcon(int index);

// The program's icon at 16 to 256 pixels.
QIcon programIcon();
