#include "engine/platform/Application.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
struct HostState {
    std::filesystem::path dataDirectory;
    bool headless = true;
};
HostState& Host()
{
    static HostState state;
    return state;
}
}  // namespace

bool Application::CanQuit()
{
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    if (Runtime* r = Runtime::CurrentOrNull()) r->SetTargetFrameRate(framesPerSecond);
}
int Application::TargetFrameRate()
{
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->TargetFrameRate() : 60;
}
void Application::SetMultiTouchEnabled(bool enabled)
{
    Input::SetMultiTouchEnabled(enabled);
}
bool Application::IsMultiTouchEnabled()
{
    return Input::IsMultiTouchEnabled();
}
bool Application::IsInBackground()
{
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr && r->IsInBackground();
}
void Application::Quit()
{
    if (Runtime* r = Runtime::CurrentOrNull()) r->RequestQuit();
}
bool Application::IsQuitRequested()
{
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr && r->IsQuitRequested();
}
void Application::SetDataDirectory(std::filesystem::path directory)
{
    Host().dataDirectory = std::move(directory);
}
const std::filesystem::path& Application::DataDirectory()
{
    return Host().dataDirectory;
}
void Application::SetHeadless(bool headless)
{
    Host().headless = headless;
}
bool Application::IsHeadless()
{
    return Host().headless;
}

}  // namespace engine
