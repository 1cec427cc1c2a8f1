/*
 * Converts colours to and from hex text, one byte per channel. Going through bytes rounds each
 * channel to a multiple of 1/255, so a colour may change slightly on a round trip.
 */
#include "engine/core/Color.h"

#include <array>

namespace engine {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int ChannelByte(float channel)
{
    // Clamping first keeps the result in 0 to 255, which ToHex needs for its two digits. 0.5 gives
    // 127.5, rounded to 128, written "80".
    return static_cast<int>(std::lround(Math::Clamp01(channel) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text)
{
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1 and stays so for six digits: "#FF8000" gives 1, 128/255, 0, 1.
    std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float channel : {r, g, b, a}) {
        int value = ChannelByte(channel);
        out += Digits[value >> 4];
        out += Digits[value & 15];
    }
    return out;
}

}  // namespace engine
