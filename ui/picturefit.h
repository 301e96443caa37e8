#pragma once

#include <algorithm>

// Where a picture control draws its picture: at `largest` pixels per unit
// at most (the screen's pixels per device-independent pixel), smaller where
// the picture would not fit the control, and centred in it.
struct PictureFit {
    double scale = 1;
    double left = 0;
    double top = 0;
};

inline PictureFit FitPicture(double width, double height, double boxWidth, double boxHeight, double largest = 1)
{
    PictureFit fit;
    fit.scale = largest;
    if (width > 0 && height > 0)
        fit.scale = std::min({largest, boxWidth / width, boxHeight / height});
    fit.left = (boxWidth - width * fit.scale) / 2;
    fit.top = (boxHeight - height * fit.scale) / 2;
    return fit;
}
