#pragma once
// StateText: the stored text of a state dictionary, the one value a serializable
// component keeps in the preference store.
//
// Each entry is written as key, "!", value, ";", in the dictionary's order, with no
// header, count, escaping or line end: {"_coinsCount": "250"} gives "_coinsCount!250;".
// Reading splits at every ";" (dropping empty pieces) and each piece at every "!": the
// first part is the key, the second the value, further parts are ignored. So keys and
// values cannot hold "!" or ";": the writer refuses them rather than store a text that
// would no longer read back (or read back as other entries).

#include "framework/persistence/StateDictionary.h"

#include <functional>
#include <string>
#include <string_view>

namespace TeskWorks::Serialization {

class StateText {
public:
    static constexpr char KeySeparator = '!';
    static constexpr char EndingSeparator = ';';

    // The stored text of a dictionary; the empty text for an empty one. Throws
    // FormatError, naming the key, when a key or value holds "!" or ";".
    static std::string Write(const StateDictionary& states);

    // The dictionary of a stored text, entries in text order. Throws IndexError for a
    // piece without "!" and DuplicateKeyError for a key that comes twice; either way
    // nothing is returned, so the caller has set no field yet.
    static StateDictionary Read(std::string_view serializableString);

    // What Read says of one damaged piece of a text: the piece, and what is wrong with it.
    using DamageReport = std::function<void(std::string_view piece, const std::string& problem)>;
    // The same, keeping every piece that reads: a piece without "!" and a later piece of a
    // key already read are left out, each told to `onDamage`.
    static StateDictionary Read(std::string_view serializableString, const DamageReport& onDamage);
};

}  // namespace TeskWorks::Serialization
