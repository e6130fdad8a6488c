/*
 * Keeps a window's frame inside the screen's work area and converts it to and from its stored
 * text. ApplyPlacementText parses and limits the numbers, Fit adjusts both axes in 64-bit
 * arithmetic, and RectOf brings the result back to int. PlacementText goes the other way and reads
 * only the form and the stored text.
 */
#include "storage/uPlacement.h"

#include "qelutils/qelutils.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kNarrowest = 200;
constexpr int kLowestRestored = 480;
constexpr int kLowestStored = 200;
// Far beyond any screen, and small enough that a rectangle's edges fit an int.
constexpr qint64 kFarthest = 1 << 24;

// 64-bit, so that stored values near the integer limits cannot overflow.
struct tFrame
{
    qint64 left;
    qint64 top;
    qint64 width;
    qint64 height;
};

// The area outranks the minimum: a window whose minimum exceeds the area gets the area's length.
// Start 1800 and length 400 on an area of 0 to 1920 moves the start to 1520.
void FitAxis(qint64& start, qint64& length, qint64 minimum, qint64 areaStart, qint64 areaLength)
{
    start = std::max(start, areaStart);
    length = std::min(std::max(length, minimum), areaLength);
    if (start + length > areaStart + areaLength)
        start = areaStart + areaLength - length;
}

void Fit(tFrame& frame, const QSize& minimum, const QRect& area)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    FitAxis(frame.top, frame.height, minimum.height(), area.top(), area.height());
    FitAxis(frame.left, frame.width, minimum.width(), area.left(), area.width());
}

QRect RectOf(const tFrame& frame)
{
    const auto near = [](qint64 v) { return int(std::clamp(v, -kFarthest, kFarthest)); };
    return QRect(near(frame.left), near(frame.top), near(frame.width), near(frame.height));
}

QString FrameText(const QRect& frame, int maximized)
{
    return QString::asprintf("%d,%d,%d,%d,%d", frame.left(), frame.top(),
                             std::max(frame.width(), kLowestStored), std::max(frame.height(), kLowestStored),
                             maximized);
}

} // namespace

void FitToWorkArea(tFormPlacement& form)
{
    const QRect& g = form.geometry;
    tFrame frame{g.left(), g.top(), g.width(), g.height()};
    Fit(frame, form.minimum, form.workArea);
    form.geometry = RectOf(frame);
}

void ApplyPlacementText(const QString& text, tFormPlacement& form)
{
    QString rest = text;
    std::array<qint64, 5> values{};
    for (qint64& value : values)
        value = rest.isEmpty() ? 0 : NextInt(rest, QStringLiteral(","));
    // "-5,10,100,300,1" becomes left 0, top 10, width 200, height 480 and maximized, before the
    // work area is considered.
    tFrame frame{std::max<qint64>(values[0], 0), std::max<qint64>(values[1], 0),
                 values[2] <= kNarrowest ? kNarrowest : values[2],
                 values[3] <= kLowestRestored ? kLowestRestored : values[3]};
    form.maximized = values[4] == 1;
    Fit(frame, form.minimum, form.workArea);
    form.geometry = RectOf(frame);
}

QString PlacementText(const tFormPlacement& form, const QString& stored)
{
    if (!form.maximized)
        return FrameText(form.geometry, 0);
    if (stored.size() <= 1)
        return FrameText(form.geometry, 1);
    // Changing just the flag keeps the normal frame for a later restore: "10,20,800,600,0" becomes
    // "10,20,800,600,1".
    QString text = stored;
    text[text.size() - 1] = u'1';
    return text;
}
