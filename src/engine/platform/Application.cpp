/*
 * Passes the game's requests to whichever runtime is current and keeps no settings itself. Without
 * a runtime, most setters do nothing and the queries return fixed answers, so they can be asked
 * before one exists; multi-touch goes to Input instead.
 */
#include "engine/platform/Application.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"

namespace engine {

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
    // 60 is the answer only while no runtime exists; otherwise the runtime's own value is
    // returned.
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
    Runtime::Current().SetDataDirectory(std::move(directory));
}
const std::filesystem::path& Application::DataDirectory()
{
    // The function returns a reference, so the empty fallback path must outlive the call.
    static const std::filesystem::path none;
    const Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->DataDirectory() : none;
}
bool Application::IsHeadless()
{
    const Runtime* r = Runtime::CurrentOrNull();
    // No runtime counts as headless, whereas the background and quit queries answer false in that
    // case.
    return r == nullptr || r->IsHeadless();
}

}  // namespace engine
