/*
 * Turns a state dictionary into one flat string and back. Write checks an entry before appending
 * it, so a refused entry ends the call with an exception and no partial text. Both forms of Read
 * share one scan over the text, and the presence of a damage callback decides whether damage stops
 * the scan or is reported and skipped.
 */
#include "framework/persistence/StateText.h"

#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/SerializationUtils.h"

namespace TeskWorks::Serialization {

namespace {

// The first characters of a value, enough to recognise it in a log line.
std::string Opening(std::string_view value)
{
    constexpr std::size_t kShown = 24;
    // Lengths are in bytes: a 30-byte value gives its first 24 bytes plus "...".
    return value.size() <= kShown ? std::string(value) : std::string(value.substr(0, kShown)) + "...";
}

bool HoldsSeparator(std::string_view text)
{
    return text.find_first_of(std::string{StateText::KeySeparator, StateText::EndingSeparator}) !=
           std::string_view::npos;
}

}  // namespace

std::string StateText::Write(const StateDictionary& states)
{
    std::string text;
    for (const auto& [key, value] : states) {
        if (HoldsSeparator(key) || HoldsSeparator(value)) {
            throw FormatError("State entry '" + key + "' (value '" + Opening(value) + "') holds '" +
                              std::string(1, KeySeparator) + "' or '" + std::string(1, EndingSeparator) +
                              "' in its key or value, which the stored text cannot keep; nothing was written");
        }
        text += key;
        text += KeySeparator;
        text += SerializationUtils::FromObjectToString(value);
        text += EndingSeparator;
    }
    return text;
}

StateDictionary StateText::Read(std::string_view serializableString)
{
    // The empty braces make an empty callback, which tests false below and so selects the strict
    // reading.
    return Read(serializableString, {});
}

StateDictionary StateText::Read(std::string_view serializableString, const DamageReport& onDamage)
{
    StateDictionary states;
    size_t start = 0;
    while (start < serializableString.size()) {
        size_t end = serializableString.find(EndingSeparator, start);
        // The last entry may lack its ending separator: "a!1;b!2" still yields b = 2.
        if (end == std::string_view::npos) {
            end = serializableString.size();
        }
        std::string_view piece = serializableString.substr(start, end - start);
        // Advanced before the checks, so that each `continue` below moves on to the next piece.
        // After an unterminated last piece it lies past the end, which stops the loop.
        start = end + 1;
        if (piece.empty()) {
            continue;
        }
        size_t keyEnd = piece.find(KeySeparator);
        if (keyEnd == std::string_view::npos) {
            const std::string problem = "Stored state entry '" + std::string(piece) + "' has no '" +
                                        std::string(1, KeySeparator) + "' between its key and value";
            if (!onDamage) throw IndexError(problem);
            onDamage(piece, problem);
            continue;
        }
        std::string_view value = piece.substr(keyEnd + 1);
        // With no further separator, find gives npos and the whole rest is kept; "k!a!b" yields
        // "a", and "k!" an empty value.
        value = value.substr(0, value.find(KeySeparator));
        std::string key(piece.substr(0, keyEnd));
        // Checked before Add so that the first value stays: "a!1;a!2" keeps 1. Without a callback
        // the repeated key goes on to Add.
        if (onDamage && states.Contains(key)) {
            onDamage(piece, "Stored state key '" + key + "' comes a second time");
            continue;
        }
        states.Add(std::move(key), std::string(value));
    }
    return states;
}

}  // namespace TeskWorks::Serialization
