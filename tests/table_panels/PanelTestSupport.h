// What the panel tests share: coups written as letters, and the colours of
// drawn pixels sorted into the three the roads use.
#pragma once

#include "ShoeRoads.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

// Letters B, P, T, each optionally followed by the pair flags b and/or p: "BbTPpbB".
inline std::vector<TCoup> Coups(std::string_view text)
{
    std::vector<TCoup> coups;
    for (const char c : text) {
        if (c == 'b')
            coups.back().BankerPair = true;
        else if (c == 'p')
            coups.back().PlayerPair = true;
        else
            coups.push_back({c == 'B'   ? TCoupResult::Banker
                             : c == 'P' ? TCoupResult::Player
                                        : TCoupResult::Tie,
                             false, false});
    }
    return coups;
}

// Deliberately loose, so that antialiased edges blended with white still count,
// and strict enough that grey grid lines, white and dark text never do.
enum class THue
{
    None,
    Red,
    Blue,
    Green,
};

inline THue HueOf(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    if (r > 150 && r - g > 80 && r - b > 80)
        return THue::Red;
    if (b > 140 && b - r > 80 && b - g > 30)
        return THue::Blue;
    if (g > 90 && g - r > 40 && g - b > 40)
        return THue::Green;
    return THue::None;
}

// The dark green the Big Road writes its tie count in, and nothing else drawn is.
inline bool IsTieCountInk(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    return g < 90 && g - r > 25 && g - b > 25;
}

struct THueCount
{
    int Red = 0;
    int Blue = 0;
    int Green = 0;
    int Pixels = 0;
    int TieCountInk = 0;

    [[nodiscard]] int Of(THue hue) const
    {
        return hue == THue::Red ? Red : hue == THue::Blue ? Blue : hue == THue::Green ? Green : 0;
    }
    [[nodiscard]] int Coloured() const { return Red + Blue + Green; }
};

// The hues in the part of `cell` between the fractions (x0, y0) and (x1, y1) of its side.
inline THueCount CountHues(const QImage& image, const QRectF& cell, double x0, double y0, double x1,
                           double y1)
{
    THueCount count;
    const double side = cell.width();
    const int left = static_cast<int>(std::ceil(cell.left() + x0 * side));
    // At least one pixel, for the small zones of small cells.
    const int right = std::max(left + 1, static_cast<int>(std::floor(cell.left() + x1 * side)));
    const int top = static_cast<int>(std::ceil(cell.top() + y0 * side));
    const int bottom = std::max(top + 1, static_cast<int>(std::floor(cell.top() + y1 * side)));
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
            ++count.Pixels;
            count.TieCountInk += IsTieCountInk(image.pixel(x, y)) ? 1 : 0;
            switch (HueOf(image.pixel(x, y))) {
            case THue::Red:
                ++count.Red;
                break;
            case THue::Blue:
                ++count.Blue;
                break;
            case THue::Green:
                ++count.Green;
                break;
            case THue::None:
                break;
            }
        }
    return count;
}

inline THue HueOfKind(TMarkKind kind)
{
    switch (kind) {
    case TMarkKind::Banker:
    case TMarkKind::Red:
        return THue::Red;
    case TMarkKind::Player:
    case TMarkKind::Blue:
        return THue::Blue;
    case TMarkKind::Tie:
        break;
    }
    return THue::Green;
}
