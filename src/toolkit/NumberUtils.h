#pragma once
// NumberUtils: small conversions of doubles — text forms, clamping, remapping and
// infinity handling. Texts use the platform's number format, which is the
// culture-independent one ("." decimal point, "," digit groups).

#include <string>
#include <string_view>

namespace TeskWorks {

class NumberUtils {
public:
    // `min` if below, `max` if above, else the value.
    static double Clamp(double value, double min, double max);
    // An infinite number of either sign gives the largest finite double; any other
    // number comes back unchanged.
    static double Capture(double number);
    // The number is positive or negative infinity.
    static bool IsInfinity(double number);
    // 17 significant digits in general form ("G17"): 7 gives "7", 0.1 gives
    // "0.10000000000000001", 1e20 gives "1E+20".
    static std::string DToStr(double number);
    // 0 for an empty text, else the text read as a double (white space around, sign,
    // "," digit groups, exponent). Throws Serialization::FormatError for anything else.
    static double StrToD(std::string_view numberStr);
    static double StrToD(const char* numberStr);
    // LongInt::MinifyDouble for numbers of at least 1e6; below that, whole digits with
    // "," groups ("999,999").
    static std::string DToStrMinified(double number);
    // (value − from1) / (to1 − from1) × (to2 − from2) + from2, without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

}  // namespace TeskWorks
