#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

// Coloured text that reads on the surface it is drawn on, the one place where the program's own colours
// (green and blue coefficients, red for what does not balance, is in excess or is faulty, blue links) meet
// the desktop's palette. They were chosen for light faces and paper, where they stay as they are. On a dark
// face (one on which white reads better than black) a colour that does not reach the contrast asked for is
// drawn lighter in its own hue until it does.
//
// A colour is resolved against the palette of the moment in the colour group it is drawn in: where it is
// painted (the equation line, the formula frames, list rows), or, for a control whose palette carries it,
// again whenever that palette changes (readable::KeepTextColour). No colour is ever copied from one colour
// group into another: a control that can be used never takes the look of one that cannot.
//
// Contrast is the ratio of relative luminances, (lighter + 0.05) / (darker + 0.05), from 1 to 21.
namespace readable {

// The contrast normal text needs; large text (the big equation, the formula frames) needs less.
inline constexpr double kNormalText = 4.5;
inline constexpr double kLargeText = 3.0;

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);
// True when white text reads better on the background than black text.
bool IsDark(const QColor& background);

// The colour to draw a text of this colour with on the background: the colour itself on a light background
// or wherever it reaches the contrast; otherwise the same hue lightened just enough to reach it.
QColor ReadableColour(const QColor& colour, const QColor& background, double minContrast = kNormalText);

// A colour of the program's own as text drawn on a surface of the desktop's palette: on a light surface the
// colour itself; on a dark one the palette's colour of `darkRole` where one is named (links take the
// desktop's link colours there), else the colour itself, made readable either way.
struct Ink {
    QColor colour;
    std::optional<QPalette::ColorRole> darkRole = std::nullopt;
    double minContrast = kNormalText;
};

// The amounts of a reagent in excess, manual coefficients that balance and that do not, rows stored with a
// fault. (The links carry their colours themselves, CStaticLink.)
Ink ExcessInk();
Ink BalancedInk();
Ink UnbalancedInk();
Ink FaultyInk();

// The ink on the surface role of the palette in one colour group.
QColor Resolve(const Ink& ink, const QPalette& palette, QPalette::ColorGroup group,
               QPalette::ColorRole surface);

// Writes the ink into the text role of the palette, resolved on the surface role of each colour group a
// usable control is drawn in (active and inactive). The disabled group keeps the palette's own colours, so
// that a control that cannot be used always looks so.
void ColourText(QPalette& palette, QPalette::ColorRole text, QPalette::ColorRole surface, const Ink& ink);

} // namespace readable
