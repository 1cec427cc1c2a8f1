#include "app/WindowRunner.h"

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace flingkeep {
namespace {
constexpr int kLogicalWidth = 540;
constexpr int kLogicalHeight = 960;

struct Letterbox {
    SDL_Window* window = nullptr;
    // Maps window pixels to the logical 540×960 screen, origin bottom-left.
    engine::Vector2 ToLogical(int x, int y) const
    {
        int w = kLogicalWidth;
        int h = kLogicalHeight;
        SDL_GetWindowSize(window, &w, &h);
        const float scale = std::min(static_cast<float>(w) / kLogicalWidth, static_cast<float>(h) / kLogicalHeight);
        const float offsetX = (static_cast<float>(w) - kLogicalWidth * scale) * 0.5f;
        const float offsetY = (static_cast<float>(h) - kLogicalHeight * scale) * 0.5f;
        const float lx = (static_cast<float>(x) - offsetX) / scale;
        const float ly = (static_cast<float>(y) - offsetY) / scale;
        return {lx, kLogicalHeight - ly};
    }
};
}  // namespace

int RunWindow(GameHost& host)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "flingkeep: cannot open a window: " << SDL_GetError()
                  << " (use --headless to run without a display)\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Fling Keep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalWidth,
                                          kLogicalHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        std::cerr << "flingkeep: cannot open a window: " << SDL_GetError() << '\n';
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer != nullptr) {
        SDL_RenderSetLogicalSize(renderer, kLogicalWidth, kLogicalHeight);
    }
    Letterbox letterbox{window};
    host.Runtime().Input().AddSource(std::make_unique<engine::SdlInputSource>(
        [&letterbox](int x, int y) { return letterbox.ToLogical(x, y); }));

    const auto start = std::chrono::steady_clock::now();
    auto previous = start;
    host.Runtime().SetRealTimeSource([start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    while (!host.Runtime().IsQuitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        const float seconds = std::chrono::duration<float>(now - previous).count();
        previous = now;
        host.RunFrame(seconds);
        host.RunInvocations();
        if (engine::Input::GetKeyDown("Escape")) {
            host.Runtime().RequestQuit();
        }
        if (renderer != nullptr) {
            SDL_SetRenderDrawColor(renderer, 135, 190, 230, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        // Keep to the target frame rate when the display does not pace us.
        const int target = std::max(1, host.Runtime().TargetFrameRate());
        const auto frameEnd = now + std::chrono::microseconds(1000000 / target);
        if (std::chrono::steady_clock::now() < frameEnd) {
            std::this_thread::sleep_until(frameEnd);
        }
    }
    host.SavePreferences();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace flingkeep
