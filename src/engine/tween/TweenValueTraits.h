#pragma once
// TweenValueTraits<T>: how a tween moves a value of type T — interpolation (not clamped,
// so Back and Elastic may overshoot), the offset of a relative tween, and the distance
// that a speed-based tween covers. Defined for float, int, Vector2, Vector3, Color and
// std::string (text revealed letter by letter, see RichTextReveal).

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/RichTextReveal.h"

#include <cmath>
#include <string>

namespace engine {

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};

template <>
struct TweenValueTraits<int> {
    static int Lerp(int a, int b, float t)
    {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static float Distance(int a, int b) { return std::fabs(static_cast<float>(b) - static_cast<float>(a)); }
};

template <>
struct TweenValueTraits<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
};

template <>
struct TweenValueTraits<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
};

template <>
struct TweenValueTraits<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(Color a, Color b) { return a + b; }
    static float Distance(Color a, Color b)
    {
        const Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
};

template <>
struct TweenValueTraits<std::string> {
    static std::string Lerp(const std::string& a, const std::string& b, float t, bool richText = true)
    {
        return RichTextReveal::At(a, b, t, richText);
    }
    static std::string Add(const std::string& a, const std::string& b) { return a + b; }
    // Letters to type.
    static float Distance(const std::string& a, const std::string& b)
    {
        return static_cast<float>(RichTextReveal::LetterCount(b, true));
    }
};

}  // namespace engine
