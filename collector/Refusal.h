#pragma once
// Refusal: why the collector turns a request down, with the HTTP status it answers.

#include <stdexcept>
#include <string>

namespace collector {

class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& message) : std::runtime_error(message), _status(status) {}
    int Status() const { return _status; }

private:
    int _status;
};

// A store that cannot do what was asked (its database is unreachable, a query failed).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace collector
