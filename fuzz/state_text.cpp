// Fuzzes the reader of a component's stored state text: any byte string either reads
// into a dictionary or raises one of the documented errors, and a dictionary read from a
// text writes back to a text that reads into the same dictionary.

#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/StateText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace TeskWorks::Serialization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    StateDictionary states;
    try {
        states = StateText::Read(text);
    } catch (const IndexError&) {
        return 0;
    } catch (const DuplicateKeyError&) {
        return 0;
    }
    for (const auto& [key, value] : states) {
        if (key.find_first_of("!;") != std::string::npos || value.find_first_of("!;") != std::string::npos) {
            std::abort();
        }
    }
    if (!(StateText::Read(StateText::Write(states)) == states)) {
        std::abort();
    }
    return 0;
}
