#pragma once
// The errors the value codecs and the stored-state reader raise. Nobody in the framework
// catches them: the engine's guard logs them as an error line, the step that raised one
// ends, and the next frame runs. Every kind derives from SerializationError so a caller
// that does want to catch them can do so in one place.

#include <stdexcept>
#include <string>

namespace TeskWorks::Serialization {

// Common base of every persistence error.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not in the form its type needs (integers, bool, characters).
class FormatError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// An integer text whose value lies outside its type's range.
class OverflowError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// A text with fewer parts than its form needs (vector components, a state entry
// without its key separator).
class IndexError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// A text too short to drop its enclosing characters from.
class RangeError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// A type the codecs have no text form for.
class NotSupportedError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// A stored text that names the same state key twice.
class DuplicateKeyError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// A component the caller relies on does not exist.
class MissingComponentError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

}  // namespace TeskWorks::Serialization
