#pragma once
// ContentChecks: checks of the content beyond loading (the level rules), run by
// --validate. Each check appends one message per problem it finds. A program (or test)
// makes its own list: ContentChecks::ForGame() holds the game's checks.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace flingkeep {

class ContentChecks {
public:
    using Check = std::function<void(engine::Runtime& runtime, std::vector<std::string>& problems)>;
    // The game's checks (the level rules).
    static ContentChecks ForGame();

    void Add(Check check) { _checks.push_back(std::move(check)); }
    const std::vector<Check>& All() const { return _checks; }

private:
    std::vector<Check> _checks;
};

// Loads every file under the content directory (JSON syntax, scenes, templates, the
// build list) and runs every check of `checks`. Returns the problems, in order.
std::vector<std::string> ValidateContent(engine::Runtime& runtime, const ContentChecks& checks);

}  // namespace flingkeep
