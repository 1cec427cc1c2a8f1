#include "toolkit/LongInt.h"

#include <cmath>

namespace TeskWorks {
namespace {

constexpr int GroupDigits = 3;

std::string ZeroPadded(long long value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return digits;
}

}  // namespace

const std::array<std::string_view, 33> LongInt::ShortNumbers{
    "",   "K",  "M",  "B",  "T",  "Q",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz", "??"};

int LongInt::GetLength(double value)
{
    if (value == 0.0) {
        return 1;
    }
    return static_cast<int>(std::log10(value)) + 1;
}

int LongInt::GetPower(int digitsCount, int length)
{
    int remainder = length % digitsCount;
    return remainder == 0 ? length - digitsCount : length - remainder;
}

std::string_view LongInt::GetNumberName(int length)
{
    int index = (length - 1) / GroupDigits;
    if (index < 0) index = 0;
    if (index > 32) index = 32;
    return ShortNumbers[static_cast<size_t>(index)];
}

bool LongInt::TryMinifySpecial(double value, std::string (*minify)(double), std::string& text)
{
    if (std::isnan(value)) {
        text = "NaN";
    } else if (std::isinf(value)) {
        text = value > 0 ? "Infinity" : "-Infinity";
    } else if (value < 0) {
        text = "-" + minify(-value);
    } else if (value < 1) {
        text = "0";
    } else {
        return false;
    }
    return true;
}

std::string LongInt::MinifyWithDigitsCount(double value, int digitsCount)
{
    int length = GetLength(value);
    int remainder = length % digitsCount;
    int power = GetPower(digitsCount, length);
    double scaled = value / std::pow(10.0, power);
    long long leading = static_cast<long long>(scaled);
    if (length > digitsCount && remainder != 0) {
        int decimalsCount = digitsCount - remainder;
        long long factor = static_cast<long long>(std::pow(10.0, decimalsCount));
        long long decimals = static_cast<long long>(scaled * static_cast<double>(factor)) - leading * factor;
        return std::to_string(leading) + "." + ZeroPadded(decimals, decimalsCount) + std::string(GetNumberName(length));
    }
    return std::to_string(leading) + std::string(GetNumberName(length));
}

std::string LongInt::MinifySixDigits(double value)
{
    int length = GetLength(value);
    int power = GetPower(GroupDigits, length);
    long long leading = static_cast<long long>(value / std::pow(10.0, power));
    if (length > GroupDigits) {
        long long next = static_cast<long long>(value / std::pow(10.0, power - GroupDigits)) - leading * 1000;
        return std::to_string(leading) + "." + ZeroPadded(next, GroupDigits) + std::string(GetNumberName(length));
    }
    return std::to_string(leading) + std::string(GetNumberName(length));
}

std::string LongInt::MinifyDouble(double value)
{
    std::string text;
    if (TryMinifySpecial(value, &MinifyDouble, text)) {
        return text;
    }
    return MinifyWithDigitsCount(value, GroupDigits);
}

std::string LongInt::MinifyDoubleDollar(double value)
{
    return "$" + MinifyDouble(value);
}

std::string LongInt::Minify6DigitsDouble(double value)
{
    std::string text;
    if (TryMinifySpecial(value, &Minify6DigitsDouble, text)) {
        return text;
    }
    return MinifySixDigits(value);
}

}  // namespace TeskWorks
