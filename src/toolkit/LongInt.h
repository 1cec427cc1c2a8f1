#pragma once
// LongInt: abbreviations of large numbers for display, one suffix per power of one
// thousand: 1234 gives "1.23K", 12345678 "12.3M", 1234567 with three decimals "1.234M".
// Digits are truncated, never rounded, and taken in exact decimal arithmetic from the
// shortest decimal text of the double (4100 gives "4.10K", not "4.09K").
//
// Values from 0 to 1 (exclusive) show as "0"; negative values show as "-" and the
// abbreviation of their magnitude; not-a-number and infinities as "NaN", "Infinity" and
// "-Infinity".

#include <array>
#include <string>
#include <string_view>

namespace TeskWorks {

class LongInt {
public:
    // The suffix per power of one thousand: "", "K", "M", "B", "T", "Q", "aa" ... "zz",
    // and "??" for everything beyond.
    static const std::array<std::string_view, 33> ShortNumbers;

    // The leading group of up to three digits, for 4 digits and more with decimals that
    // bring it to three digits, and the suffix: 999 "999", 1005 "1.00K", 12345 "12.3K",
    // 123456 "123K".
    static std::string MinifyDouble(double value);
    // "$" followed by MinifyDouble(value).
    static std::string MinifyDoubleDollar(double value);
    // The leading group, three decimals and the suffix: 1000 "1.000K", 1234567 "1.234M".
    static std::string Minify6DigitsDouble(double value);

private:
    static std::string MinifyWithDigitsCount(double value, int digitsCount);
    static std::string MinifySixDigits(double value);
    // Digits before the decimal point (1 for 0).
    static int GetLength(double value);
    // The power of ten of the leading group.
    static int GetPower(int digitsCount, int length);
    static std::string_view GetNumberName(int length);
    // The abbreviation of a value that is negative, below 1 or not finite, if it is one.
    static bool TryMinifySpecial(double value, std::string (*minify)(double), std::string& text);
};

}  // namespace TeskWorks
