#pragma once
// Assets: the runtime's cache of shared assets loaded from the content directory.
//
// Every content path is relative to the content root ("props/tower.json"); absolute
// paths and paths that leave the root are refused. An asset loads once and lives as
// long as the runtime. Asset classes register a loader once at start-up:
//     Assets::RegisterLoader<Material>([](AssetSource& s) { ... return std::make_unique<Material>(...); });

#include "engine/core/Json.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Assets;

// What a loader gets: the content path, the file on disk and the parsed JSON on request.
struct AssetSource {
    std::string path;
    std::filesystem::path file;
    Assets& assets;
    // The file parsed as JSON (parsed once); throws ContentError with line and column.
    const Json& ReadJson();

    std::optional<Json> parsed;  // filled by ReadJson
};

class Assets {
public:
    using Loader = std::function<std::unique_ptr<Asset>(AssetSource& source)>;

    explicit Assets(std::filesystem::path contentRoot);
    ~Assets();

    const std::filesystem::path& ContentRoot() const { return _root; }

    // The file of a content path. Throws ContentError for an absolute path, a path that
    // leaves the content directory, or a missing file.
    std::filesystem::path Resolve(const std::string& path) const;
    // Parses a JSON file of the content directory; errors name the file, line and column.
    Json ReadJson(const std::string& path) const;
    // The same for a file already resolved from the content path `path`.
    static Json ReadJsonFile(const std::filesystem::path& file, const std::string& path);

    // The asset at `path` as type T, loaded on first use. Throws ContentError.
    template <class T>
    T& Load(const std::string& path)
    {
        return static_cast<T&>(*Load(path, std::type_index(typeid(T))));
    }
    Asset* Load(const std::string& path, std::type_index type);
    bool IsLoaded(const std::string& path) const { return _cache.count(path) != 0; }
    // True when the asset at `path` has been loaded as type T.
    template <class T>
    bool IsLoadedAs(const std::string& path) const
    {
        const auto it = _cacheTypes.find(path);
        return it != _cacheTypes.end() && it->second == std::type_index(typeid(T));
    }

    // Installs the loader of an asset class (process-wide).
    template <class T>
    static void RegisterLoader(std::function<std::unique_ptr<T>(AssetSource&)> load)
    {
        RegisterLoader(std::type_index(typeid(T)),
                       [load](AssetSource& s) -> std::unique_ptr<Asset> { return load(s); });
    }
    static void RegisterLoader(std::type_index type, Loader loader);
    static bool HasLoader(std::type_index type);

private:
    // Where `file` (in the content directory) really is, its links resolved.
    std::filesystem::path RealPathOf(const std::filesystem::path& file, std::error_code& ec) const;

    std::filesystem::path _root;
    mutable std::filesystem::path _realRoot;  // _root with its links resolved, once known
    // Each content folder met, with its links resolved (a file that is no link is where its
    // folder really is, so its own path needs no resolving).
    mutable std::unordered_map<std::string, std::filesystem::path> _realFolders;
    std::map<std::string, std::unique_ptr<Asset>> _cache;
    std::map<std::string, std::type_index> _cacheTypes;
    // Loaded assets by the path as asked for (before it is made normal), for repeated look-ups.
    struct Requested {
        Asset* asset;
        std::type_index type;
    };
    std::unordered_map<std::string, Requested> _requested;
};

// A field context for asset files: asset references load through `assets`; object
// references are refused (an asset file has no objects to refer to).
class AssetReadContext : public ReadContext {
public:
    explicit AssetReadContext(Assets& assets) : _assets(assets) {}
    EngineObject* ResolveReference(const std::string& name) override;
    Asset* LoadAsset(const std::string& path, std::type_index type) override;

private:
    Assets& _assets;
};

// Deepest nesting of arrays and objects a content file may have.
constexpr int MaxJsonNesting = 512;

// Reads a JSON text, turning a syntax error into a ContentError that names `where`
// with the line and column, and nesting past MaxJsonNesting into one that names `where`.
Json ParseJsonText(const std::string& text, const std::string& where);

}  // namespace engine
