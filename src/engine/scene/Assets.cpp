/*
 * Turns content paths into loaded assets and keeps one shared copy of each. Load looks in its
 * caches first; on a miss it finds the loader registered for the type, has Resolve check the path
 * and find the file, and lets the loader read it through an AssetSource, which parses JSON only on
 * demand. Bad paths, unreadable files and faulty JSON end as ContentError with the path in the
 * message. The loader table is shared by the whole process, while the caches belong to one Assets
 * object.
 */
#include "engine/scene/Assets.h"

#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {
namespace {
// The table is built on first use, so a registration made during static initialisation already
// finds it. Object templates have their loader from the start and need no registration.
std::map<std::type_index, Assets::Loader>& Loaders()
{
    static std::map<std::type_index, Assets::Loader> loaders = [] {
        std::map<std::type_index, Assets::Loader> initial;
        initial.emplace(std::type_index(typeid(ObjectTemplate)), [](AssetSource& s) -> std::unique_ptr<Asset> {
            if (!s.ReadJson().is_object()) {
                throw ContentError(s.path + ": an object template must be a JSON object");
            }
            // The template keeps the parsed file itself (nothing else reads it after this).
            return std::make_unique<ObjectTemplate>(std::move(*s.parsed));
        });
        return initial;
    }();
    return loaders;
}
}  // namespace

Json ParseJsonText(const std::string& text, const std::string& where)
{
    // Copying and building walk the nesting recursively: hostile depth would overflow the
    // stack, so it ends here with the file's name. (A parser callback could check it too,
    // but makes parsing quadratic in the length of a list.)
    if (JsonNestingDepth(text) > MaxJsonNesting) {
        throw ContentError(where + ": nested more than " + std::to_string(MaxJsonNesting) + " levels deep");
    }
    // Json::parse_error derives from Json::exception, so its handler must come first or the
    // general one would take both.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // nlohmann reports "[json.exception.parse_error.101] parse error at line L, column C: ...".
        std::string message = e.what();
        const auto at = message.find("parse error");
        if (at != std::string::npos) {
            message = message.substr(at);
        }
        throw ContentError(where + ": " + message);
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e400"): "[json.exception.out_of_range.406] number overflow ...".
        std::string message = e.what();
        const auto end = message.find("] ");
        throw ContentError(where + ": " + (end != std::string::npos ? message.substr(end + 2) : message));
    }
}

// Parses at most once while `parsed` stays filled; later calls return the same value. The
// reference points into this source, so it must not outlive it.
const Json& AssetSource::ReadJson()
{
    if (!parsed) {
        parsed = Assets::ReadJsonFile(file, path);  // the file was resolved a moment ago
    }
    return *parsed;
}

Assets::Assets(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}
Assets::~Assets() = default;

// Gives the path with links followed, caching the real place of each folder. A file that is itself
// a link is resolved on every call, since its target may lie in another folder. For the rest, the
// real folder plus the file name is enough, so a second file in the same folder needs no new walk.
std::filesystem::path Assets::RealPathOf(const std::filesystem::path& file, std::error_code& ec) const
{
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        return std::filesystem::weakly_canonical(file, ec);
    }
    const std::string folder = file.parent_path().string();
    auto it = _realFolders.find(folder);
    if (it == _realFolders.end()) {
        std::filesystem::path real = std::filesystem::weakly_canonical(file.parent_path(), ec);
        if (ec) return {};
        it = _realFolders.emplace(folder, std::move(real)).first;
    }
    return it->second / file.filename();
}

std::filesystem::path Assets::Resolve(const std::string& path) const
{
    // A message is a C string at the end: a NUL would cut it short, so it shows escaped.
    if (path.find('\0') != std::string::npos) {
        std::string shown;
        for (const char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        throw ContentError("\"" + shown + "\": a content path must not contain a NUL character");
    }
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        throw ContentError("\"" + path + "\": content paths are relative to the content directory");
    }
    // Dots are folded before the check, so only the final place counts: "props/../shapes/a.json"
    // becomes "shapes/a.json" and passes, while "props/../../a.json" becomes "../a.json" and is
    // refused.
    const std::filesystem::path normal = relative.lexically_normal();
    if (normal.empty() || *normal.begin() == "..") {
        throw ContentError("\"" + path + "\": the path leaves the content directory");
    }
    std::filesystem::path file = _root / normal;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw ContentError("\"" + path + "\": no such file in the content directory " + _root.string());
    }
    // A link inside the content directory must not lead outside it. (Where the directory
    // itself really is is worked out once, on the first success.)
    if (_realRoot.empty()) {
        std::filesystem::path realRoot = std::filesystem::weakly_canonical(_root, ec);
        if (!ec) _realRoot = std::move(realRoot);
    }
    const std::filesystem::path& realRoot = _realRoot;
    // Seen from a real root /c, the file /c/props/a.json gives "props/a.json", while a link
    // leading to /d/a.json gives "../d/a.json" and is refused.
    const auto rel = RealPathOf(file, ec).lexically_relative(realRoot);
    if (!ec && (rel.empty() || *rel.begin() == "..")) {
        throw ContentError("\"" + path + "\": the path leaves the content directory");
    }
    return file;
}

Json Assets::ReadJson(const std::string& path) const
{
    return ReadJsonFile(Resolve(path), path);
}

// Expects a file that is already resolved; `path` serves only for messages. Nothing is cached
// here, so each call reads the disk again.
Json Assets::ReadJsonFile(const std::filesystem::path& file, const std::string& path)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(path + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), path);
}

Asset* Assets::Load(const std::string& path, std::type_index type)
{
    // Looks up the path exactly as the caller spelled it, which saves normalising it on repeated
    // requests.
    if (const auto it = _requested.find(path); it != _requested.end()) {
        if (it->second.type != type) {
            throw ContentError(path + ": already loaded as another kind of asset");
        }
        return it->second.asset;
    }
    // Different spellings must share one asset: "props/./tower.json" and "props/tower.json" both
    // get the key "props/tower.json".
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    if (auto it = _cache.find(key); it != _cache.end()) {
        const std::type_index loadedAs = _cacheTypes.at(key);
        // Remembers the type the asset was loaded as, not the one asked for now. A repeated
        // request of the wrong kind then fails at the first lookup, and one of the right kind
        // succeeds there.
        _requested.emplace(path, Requested{it->second.get(), loadedAs});
        if (loadedAs != type) {
            throw ContentError(path + ": already loaded as another kind of asset");
        }
        return it->second.get();
    }
    const auto loader = Loaders().find(type);
    if (loader == Loaders().end()) {
        throw ContentError(path + ": no loader for this kind of asset");
    }
    AssetSource source{key, Resolve(key), *this, std::nullopt};
    std::unique_ptr<Asset> asset = loader->second(source);
    if (!asset) {
        throw ContentError(path + ": the asset could not be loaded");
    }
    asset->_path = key;
    // A name set by the loader is kept; otherwise "props/tower.json" is named "tower".
    if (asset->Name().empty()) {
        asset->SetName(std::filesystem::path(key).stem().string());
    }
    // Taken before the move empties `asset`. The cache owns the object from here on, and its
    // address stays the same as the maps grow. Nothing is entered until the loader has succeeded,
    // so a failed load can be tried again.
    Asset* raw = asset.get();
    _cache.emplace(key, std::move(asset));
    _cacheTypes.emplace(key, type);
    _requested.emplace(path, Requested{raw, type});
    return raw;
}

EngineObject* AssetReadContext::ResolveReference(const std::string& name)
{
    throw FieldError("an asset file cannot refer to the object '" + name + "'");
}

// Passes the message on as FieldError, the type ResolveReference also throws, so a reader of
// fields meets one kind of error from both.
Asset* AssetReadContext::LoadAsset(const std::string& path, std::type_index type)
{
    try {
        return _assets.Load(path, type);
    } catch (const ContentError& e) {
        throw FieldError(e.what());
    }
}

void Assets::RegisterLoader(std::type_index type, Loader loader)
{
    // Assignment replaces an earlier loader for the same type, so registering twice leaves a
    // single entry, the latest.
    Loaders()[type] = std::move(loader);
}
bool Assets::HasLoader(std::type_index type)
{
    return Loaders().count(type) != 0;
}

}  // namespace engine
