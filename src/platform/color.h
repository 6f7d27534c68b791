#pragma once
// An RGBA colour with channels in 0..1, shared by the interface widgets, tweens and anything that tints.
// Alpha doubles as a widget's own opacity.

#include <algorithm>
#include <cmath>

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// `top` laid over an opaque `under` by top's alpha; the result is opaque.
inline Color over(Color top, Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// Relative luminance of an opaque sRGB colour, and the contrast ratio of two (1 to 21), as the accessibility
// guidelines define them.
inline float relativeLuminance(Color c) {
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float contrastRatio(Color a, Color b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `text` as it must be drawn on an opaque `background` to keep at least `ratio` of contrast: unchanged when it
// does, otherwise mixed towards white or black (whichever the background allows) just far enough.
inline Color readableOn(Color text, Color background, float ratio = 4.5f) {
    if (contrastRatio(text, background) >= ratio) return text;
    const Color target = contrastRatio(Color::white(), background) >= contrastRatio(Color::black(), background)
                             ? Color::white()
                             : Color::black();
    Color c = text;
    for (int step = 1; step <= 20 && contrastRatio(c, background) < ratio; ++step) {
        const float t = float(step) / 20;
        c = {text.r + (target.r - text.r) * t, text.g + (target.g - text.g) * t, text.b + (target.b - text.b) * t,
             text.a};
    }
    return c;
}

}  // namespace platform
