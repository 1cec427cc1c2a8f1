#pragma once
// ContentChecks: checks of the content beyond loading (the level rules), run by
// --validate. Each check appends one message per problem it finds.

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
    static void Add(Check check);
    static const std::vector<Check>& All();
};

// Loads every file under the content directory (JSON syntax, scenes, templates, the
// build list) and runs every registered check. Returns the problems, in order.
std::vector<std::string> ValidateContent(engine::Runtime& runtime);

}  // namespace flingkeep
