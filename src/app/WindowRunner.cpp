#include "app/WindowRunner.h"

#include "app/GameHost.h"
#include "app/WindowSession.h"

#ifdef __EMSCRIPTEN__
#include "actors/Enemy.h"
#include "actors/EnemySpawner.h"
#include "app/BrowserStorage.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <emscripten.h>

#include <string>
#else
#include <thread>
#endif

namespace flingkeep {

#ifdef __EMSCRIPTEN__
namespace {

// The game the page plays: it outlives RunWindow, which returns to the browser.
struct BrowserGame {
    std::unique_ptr<GameHost> host;
    std::unique_ptr<WindowSession> session;
    BrowserStorage storage;
    int pointerDowns = 0;  // frames whose input showed the pointer going down
};

BrowserGame* g_game = nullptr;

void RunBrowserFrame(void* data)
{
    auto* game = static_cast<BrowserGame*>(data);
    const double start = emscripten_get_now();
    const bool goOn = game->session->Frame();
    if (engine::Input::GetPointerDown()) ++game->pointerDowns;
    const double milliseconds = emscripten_get_now() - start;
    EM_ASM(
        {
            if (Module.flingkeepFrame) Module.flingkeepFrame($0);
        },
        milliseconds);
    game->storage.KeepStored(game->host->Options().dataDir);
    if (!goOn) {
        emscripten_cancel_main_loop();
        game->session->Finish();
        game->storage.StoreNow();
    }
}

}  // namespace

int RunWindow(std::unique_ptr<GameHost> host)
{
    auto* game = new BrowserGame{std::move(host), nullptr, {}};
    g_game = game;
    game->session = std::make_unique<WindowSession>(*game->host);
    if (!game->session->Open()) {
        return 1;
    }
    // The browser paces the frames (requestAnimationFrame); the game lives until the page closes.
    emscripten_set_main_loop_arg(RunBrowserFrame, game, 0, 0);
    return 0;
}
// The page was hidden (paused != 0) or shown again: the game goes to the background or
// comes back at once, not at the next animation frame (which a hidden page never runs).
// The data directory is copied to the page's storage straight away, as a hidden page may
// be closed without another frame.
extern "C" EMSCRIPTEN_KEEPALIVE void flingkeep_application_pause(int paused)
{
    if (g_game == nullptr || !g_game->session) return;
    g_game->session->NotifyApplicationPause(paused != 0);
    g_game->storage.KeepStored(g_game->host->Options().dataDir);
}
// The run report of the page's game with the living enemies' screen positions (reference
// pixels, y up) and the level bar's value, as JSON: what the page's own checks look at.
extern "C" EMSCRIPTEN_KEEPALIVE const char* flingkeep_state()
{
    static std::string text;
    if (g_game == nullptr || !g_game->host) return "{}";
    engine::Json state = g_game->host->Report();
    engine::Json enemies = engine::Json::array();
    const engine::Camera* camera = engine::Camera::Main();
    for (Enemy* enemy : g_game->host->Runtime().FindAll<Enemy>(false)) {
        if (!enemy->isEnemy || enemy->IsKilled() || camera == nullptr) continue;
        const engine::Vector3 screen = camera->WorldToScreen(enemy->GetTransform().Position());
        enemies.push_back({{"x", screen.x}, {"y", screen.y}});
    }
    state["enemies"] = enemies;
    const EnemySpawner* spawner = g_game->host->Runtime().FindFirst<EnemySpawner>();
    state["level_progress"] = spawner != nullptr ? engine::Json(spawner->CalculateLevelProgress()) : engine::Json();
    state["pointer_downs"] = g_game->pointerDowns;
    text = engine::JsonText(state);
    return text.c_str();
}
#else
int RunWindow(std::unique_ptr<GameHost> host)
{
    WindowSession session(*host);
    if (!session.Open()) {
        return 1;
    }
    // Keep to the target frame rate when vsync does not pace the loop.
    while (session.Frame()) {
        std::this_thread::sleep_for(session.TimeToNextFrame());
    }
    return session.Finish();
}
#endif

}  // namespace flingkeep
