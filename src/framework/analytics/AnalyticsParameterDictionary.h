#pragma once
// AnalyticsParameterDictionary<T>: the parameters of one value type, by key. Keys are
// case-sensitive and unique; entries enumerate in the order they were first added (an
// overwrite keeps the entry's place), so back ends see the parameters as they were built.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TeskWorks::Analytics {

template <class T>
class AnalyticsParameterDictionary {
public:
    using Entries = std::vector<std::pair<std::string, T>>;

    // The entries themselves, in insertion order.
    const Entries& GetParams() const { return _params; }

    // Inserts the value, or overwrites the entry with this key.
    void Add(const std::string& key, T value)
    {
        if (auto found = _index.find(key); found != _index.end()) {
            _params[found->second].second = std::move(value);
            return;
        }
        _index.emplace(key, _params.size());
        _params.emplace_back(key, std::move(value));
    }

    bool ContainsKey(const std::string& key) const { return _index.count(key) != 0; }

    // The stored value, or T's default (0, 0.0, false, the empty text) when absent.
    T GetValue(const std::string& key) const
    {
        const auto found = _index.find(key);
        return found == _index.end() ? T{} : _params[found->second].second;
    }

    // Calls callback(key, value) for every entry; an empty callback does nothing.
    template <class Callback>
    void IterateOver(const Callback& callback) const
    {
        if (!IsCallable(callback)) {
            return;
        }
        for (const auto& [key, value] : _params) {
            callback(key, value);
        }
    }

    void Clear()
    {
        _params.clear();
        _index.clear();
    }
    bool IsEmpty() const { return _params.empty(); }
    std::size_t Count() const { return _params.size(); }

private:
    template <class Callback>
    static bool IsCallable(const Callback& callback)
    {
        if constexpr (std::is_constructible_v<bool, const Callback&>) {
            return static_cast<bool>(callback);
        } else {
            return true;
        }
    }

    Entries _params;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace TeskWorks::Analytics
