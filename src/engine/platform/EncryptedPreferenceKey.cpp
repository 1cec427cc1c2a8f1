/*
 * Holds one process-wide key, read from the environment or installed directly. LoadFromEnvironment
 * passes the setting to Install, which accepts it by length and stores the raw bytes; an empty
 * stored string stands for no key.
 */
#include "engine/platform/EncryptedPreferenceKey.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& StoredKey()
{
    static std::string key;
    return key;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each pair of digits makes one byte: '2' and 'f' give 2 * 16 + 15 = 47. An odd last character
// would be ignored, so Install checks the length first.
bool DecodeHex(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}
}  // namespace

bool EncryptedPreferenceKey::Install(const std::string& text)
{
    // Dropping the old key first means a rejected text leaves no key at all.
    Clear();
    // Length alone decides: 32 characters are taken as raw bytes even if all are hex digits.
    if (text.size() == kLength) {
        StoredKey() = text;
        return true;
    }
    std::string decoded;
    if (text.size() == 2 * kLength && DecodeHex(text, decoded)) {
        StoredKey() = std::move(decoded);
        return true;
    }
    return false;
}

bool EncryptedPreferenceKey::LoadFromEnvironment(bool reportAbsent)
{
    const char* value = std::getenv(kSetting);
    // A variable set to nothing counts as absent, not malformed.
    if (value == nullptr || *value == '\0') {
        Clear();
        if (reportAbsent) Log::Info("{} is not set: the encrypted preferences have no key", kSetting);
        return false;
    }
    if (!Install(value)) {
        Log::Warning(
            "{} must hold a {}-byte key ({} characters or {} hex digits): the encrypted preferences have no key",
            kSetting, kLength, kLength, 2 * kLength);
        return false;
    }
    return true;
}

bool EncryptedPreferenceKey::HasKey()
{
    return !StoredKey().empty();
}
const std::string& EncryptedPreferenceKey::Key()
{
    return StoredKey();
}

void EncryptedPreferenceKey::Clear()
{
    std::string& key = StoredKey();
    for (char& c : key) c = '\0';
    key.clear();
}

}  // namespace engine
