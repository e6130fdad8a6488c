#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Window placement on plain rectangles: the windowed side passes its frame,
// its minimum size and the screen's available area in and takes the result.

struct tFormPlacement
{
    QRect geometry; // the window's normal frame
    QSize minimum;
    QRect workArea; // the screen's available area
    bool maximized = false;
};

// Takes "left,top,width,height,maximized" (each number with its own sign,
// missing ones 0): negative left and top become 0, a width of 200 or less
// 200, a height of 480 or less 480; then keeps the window on the work area.
void ApplyPlacementText(const QString& text, tFormPlacement& form);

// Moves and sizes the window into the work area, honouring its minimum size.
// An empty work area leaves the window as it is.
void FitToWorkArea(tFormPlacement& form);

// The text to store. A maximized window keeps the stored text with its last
// character set to "1"; without such a text its normal frame is written.
QString PlacementText(const tFormPlacement& form, const QString& stored);
