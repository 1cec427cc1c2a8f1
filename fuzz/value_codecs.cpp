// Fuzzes every single-value reader of the value codecs. The first byte picks the type,
// the rest is the stored text. A reader either returns a value or raises one of the
// documented errors; integers, bools and characters that read successfully write back
// to a text that reads to the same value, and floating-point values come back within
// the seven decimals of their stored form.

#include "engine/core/Log.h"
#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/SerializationUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace TeskWorks::Serialization;
using SU = SerializationUtils;

namespace {

template <class T>
void ExactRoundTrip(std::string_view text)
{
    T value = SU::FromStringToObject<T>(text);
    if (!(SU::FromStringToObject<T>(SU::FromObjectToString(value)) == value)) {
        std::abort();
    }
}

template <class T>
void NearRoundTrip(std::string_view text)
{
    T value = SU::FromStringToObject<T>(text);
    T back = SU::FromStringToObject<T>(SU::FromObjectToString(value));
    if (std::isnan(value)) {
        if (!std::isnan(back)) std::abort();
        return;
    }
    if (std::isinf(value)) {
        if (back != value) std::abort();
        return;
    }
    // Seven decimals, plus the rounding of the value read back to its own precision.
    double tolerance = 0.5e-7 + std::fabs(static_cast<double>(value)) * 1e-6;
    if (std::fabs(static_cast<double>(back) - static_cast<double>(value)) > tolerance) {
        std::abort();
    }
}

void Read(std::uint8_t selector, std::string_view text)
{
    switch (selector % 20) {
    case 0:
        ExactRoundTrip<std::optional<std::string>>(text);
        break;
    case 1:
        ExactRoundTrip<bool>(text);
        break;
    case 2:
        ExactRoundTrip<std::uint8_t>(text);
        break;
    case 3:
        ExactRoundTrip<std::int8_t>(text);
        break;
    case 4:
        ExactRoundTrip<char16_t>(text);
        break;
    case 5:
        ExactRoundTrip<std::int16_t>(text);
        break;
    case 6:
        ExactRoundTrip<std::uint16_t>(text);
        break;
    case 7:
        ExactRoundTrip<std::int32_t>(text);
        break;
    case 8:
        ExactRoundTrip<std::uint32_t>(text);
        break;
    case 9:
        ExactRoundTrip<std::int64_t>(text);
        break;
    case 10:
        ExactRoundTrip<std::uint64_t>(text);
        break;
    case 11: {
        Decimal value = SU::FromStringToObject<Decimal>(text);
        Decimal back = SU::FromStringToObject<Decimal>(SU::FromObjectToString(value));
        if (!(SU::FromStringToObject<Decimal>(SU::FromObjectToString(back)) == back)) std::abort();
        break;
    }
    case 12:
        NearRoundTrip<double>(text);
        break;
    case 13:
        NearRoundTrip<float>(text);
        break;
    case 14:
        SU::FromStringToVector2(text);
        break;
    case 15:
        SU::FromStringToVector3(text);
        break;
    case 16:
        SU::FromStringToVector4(text);
        break;
    case 17:
        SU::FromStringToQuaternion(text);
        break;
    case 18:
        SU::FromStringToColor(text);
        break;
    default:
        ExactRoundTrip<std::string>(text);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool quiet = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        Read(data[0], text);
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    } catch (const IndexError&) {
    } catch (const RangeError&) {}
    return 0;
}
