#pragma once
// Errors in authored content (templates, scenes, assets, field values).
//
// A ContentError's message names the file, the object path inside it and the field, so
// a designer can find the mistake: "levels/level_01.json: object 'Level/Spawner':
// component 'EnemySpawner' field '_delay': expected a number, got a string".

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

// A problem with one field value, before its location is known. The template loader
// turns it into a ContentError with the file and object; nested values add their path
// ("[2]", ".speed") as the error travels outwards.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& message, std::string path = {})
        : std::runtime_error(message), _path(std::move(path))
    {}
    const std::string& Path() const { return _path; }
    // A copy with `segment` put in front of the path.
    FieldError Within(const std::string& segment) const
    {
        const bool joinsDirectly = _path.empty() || _path[0] == '[' || segment.empty();
        return FieldError(what(), segment + (joinsDirectly ? _path : "." + _path));
    }

private:
    std::string _path;
};

}  // namespace engine
