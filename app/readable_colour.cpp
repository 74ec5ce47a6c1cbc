/*
 * Works out sRGB relative luminance and contrast ratios, decides whether a background is dark, and
 * lightens a colour in its own hue until it reaches the contrast asked for. Resolve applies this
 * to an Ink against one palette colour group's surface role. ColourText writes the result into a
 * text role for the active and inactive groups.
 */
#include "app/readable_colour.h"

#include "app/equation_line.h"

#include <algorithm>
#include <cmath>

namespace readable {

namespace {

QColor FromColorRef(ColorRef color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

double Linear(double channel) {
    // Undoes the sRGB transfer curve before weighting. For example, a channel of 0.5 becomes
    // ((0.555) / 1.055)^2.4 ≈ 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 offset keeps the divisor above zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& background) {
    return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
}

QColor ReadableColour(const QColor& colour, const QColor& background, double minContrast) {
    if (!IsDark(background) || ContrastRatio(colour, background) >= minContrast)
        return colour;
    // Luminance grows with the lightness of a hue and saturation: find the least lightness that reads.
    const QColor hsl = colour.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    // Measured as drawn: in whole 8-bit channels.
    const auto at = [&](float lightness) {
        // Rounds through rgb() to whole 8-bit channels, so the colour that is tested is exactly
        // the colour that is returned.
        return QColor(QColor::fromHslF(hue, saturation, lightness).rgb());
    };
    // Bisects lightness between the colour's own value, which fails, and 1.0. On a dark
    // background, white's ratio times black's ratio is 21, so white reaches at least √21 ≈ 4.58
    // and light always passes for both text levels.
    float dark = hsl.lightnessF();
    float light = 1.0F;
    for (int step = 0; step < 16 && light - dark > 1.0F / 512; ++step) {
        const float middle = (dark + light) / 2;
        if (ContrastRatio(at(middle), background) >= minContrast)
            light = middle;
        else
            dark = middle;
    }
    return at(light);
}

Ink ExcessInk() {
    return {QColor(255, 0, 0)};
}

// The coefficient boxes take the colours of the coefficients in the equation line.
Ink BalancedInk() {
    return {FromColorRef(equation_line::kManualBalancedColor)};
}

Ink UnbalancedInk() {
    return {FromColorRef(equation_line::kManualUnbalancedColor)};
}

Ink FaultyInk() {
    return {QColor(255, 0, 0)};
}

QColor Resolve(const Ink& ink, const QPalette& palette, QPalette::ColorGroup group,
               QPalette::ColorRole surface) {
    const QColor background = palette.color(group, surface);
    if (!IsDark(background))
        return ink.colour;
    // A named dark role replaces the ink's colour only on dark surfaces.
    const QColor colour = ink.darkRole ? palette.color(group, *ink.darkRole) : ink.colour;
    return ReadableColour(colour, background, ink.minContrast);
}

void ColourText(QPalette& palette, QPalette::ColorRole text, QPalette::ColorRole surface, const Ink& ink) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, text, Resolve(ink, palette, group, surface));
}

} // namespace readable
