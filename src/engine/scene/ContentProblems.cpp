/*
 * Logs each content fault and counts it in state kept per runtime, so a fault reported with no
 * current runtime is logged but not counted.
 */
#include "engine/scene/ContentProblems.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
struct ContentProblemCount {
    int count = 0;
};
}  // namespace

void ContentProblems::Report(const std::string& text)
{
    Log::Error(text);
    if (Runtime::CurrentOrNull() != nullptr) ++Runtime::CurrentClassState<ContentProblemCount>().count;
}

int ContentProblems::Count()
{
    return Runtime::CurrentOrNull() != nullptr ? Runtime::CurrentClassState<ContentProblemCount>().count : 0;
}

}  // namespace engine
