/*
 * Turns JSON parse and field errors into messages that start with "JSON record".
 */
#include "engine/platform/JsonRecord.h"

namespace engine {

Json JsonRecord::Parse(std::string_view text)
{
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string message = e.what();
        // The library's message opens with its exception tag; cutting at "parse error" leaves the
        // readable part.
        const auto at = message.find("parse error");
        throw JsonRecordError("JSON record: " + (at != std::string::npos ? message.substr(at) : message));
    }
}

std::string JsonRecord::Describe(const FieldError& error)
{
    if (error.Path().empty()) return std::string("JSON record: ") + error.what();
    return "JSON record field '" + error.Path() + "': " + error.what();
}

}  // namespace engine
