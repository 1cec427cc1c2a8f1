// Fuzzes the culture-independent number reader against the C library's own reader, and
// the number writers against the reader.
//
// Texts: wherever the reader accepts a plain number (no group separators, no special
// words), strtod must read the same double. Raw doubles (the first eight bytes): the
// 17-digit text reads back bit for bit, and the seven-decimal text within half a unit
// of its last place.

#include "framework/persistence/Decimal.h"
#include "framework/persistence/InvariantNumberText.h"
#include "toolkit/NumberUtils.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace TeskWorks::Serialization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);

    std::optional<double> value = InvariantNumberText::ReadDouble(text);
    bool plain = text.find_first_of(",iInN\0", 0, 6) == std::string::npos;
    if (value && plain) {
        char* end = nullptr;
        double expected = std::strtod(text.c_str(), &end);
        if (std::memcmp(&expected, &*value, sizeof expected) != 0) {
            std::abort();
        }
    }
    if (std::optional<float> single = InvariantNumberText::ReadFloat(text); single && plain) {
        float expected = std::strtof(text.c_str(), nullptr);
        if (std::memcmp(&expected, &*single, sizeof expected) != 0) {
            std::abort();
        }
    }
    if (std::optional<Decimal> decimal = Decimal::TryParse(text)) {
        std::string fixed = decimal->ToFixed(Decimal::MaxScale);
        if (!(Decimal::TryParse(fixed).value() == *decimal)) {
            std::abort();
        }
    }

    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        if (std::isfinite(raw)) {
            double back = InvariantNumberText::ReadDouble(TeskWorks::NumberUtils::DToStr(raw)).value();
            if (std::memcmp(&back, &raw, sizeof raw) != 0 && !(raw == 0 && back == 0)) {
                std::abort();
            }
            double fixed = InvariantNumberText::ReadDouble(InvariantNumberText::FormatFixed(raw, 7)).value();
            double tolerance = 0.5e-7 + std::fabs(raw) * 1e-15;
            if (std::fabs(fixed - raw) > tolerance) {
                std::abort();
            }
        }
    }
    return 0;
}
