// Fuzzes the collection readers: a text splits at "#" into elements of the chosen type;
// whatever reads back writes to a text that reads to the same number of elements.

#include "engine/core/Log.h"
#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/SerializationUtils.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace TeskWorks::Serialization;
using SU = SerializationUtils;

namespace {

template <class T>
void Check(std::string_view text, bool asList)
{
    std::vector<T> values = asList ? SU::FromStringToList<T>(text) : SU::FromStringToArray<T>(text);
    std::string written = SU::FromCollectionToString(values);
    std::vector<T> back = SU::FromStringToArray<T>(written);
    if constexpr (!std::is_same_v<T, std::string>) {
        // Strings may hold nothing or a "#", which do not survive; other texts do.
        if (back.size() != values.size()) std::abort();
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
    bool asList = (data[0] & 0x80) != 0;
    try {
        switch (data[0] % 6) {
        case 0:
            Check<std::string>(text, asList);
            break;
        case 1:
            Check<int>(text, asList);
            break;
        case 2:
            Check<float>(text, asList);
            break;
        case 3:
            Check<engine::Vector3>(text, asList);
            break;
        case 4:
            Check<engine::Color>(text, asList);
            break;
        default:
            Check<bool>(text, asList);
            break;
        }
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    } catch (const IndexError&) {
    } catch (const RangeError&) {}
    return 0;
}
