#pragma once
// InputScriptError: an input script that cannot be used. The message names the file, the
// event (as events[i]) and what is wrong with it.

#include <stdexcept>
#include <string>

namespace engine {

class InputScriptError : public std::runtime_error {
public:
    explicit InputScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
