#include "app/AutoplayBot.h"

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/Tower.h"
#include "actors/TurtleControl.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "flow/GameManager.h"
#include "interaction/CoinManager.h"
#include "interaction/TurretSlot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace flingkeep {
namespace {
constexpr int kTapFrames = 3;  // a touch is held this long
constexpr int kHoldFrames = 4;  // frames on the enemy before pulling (grab happens in a physics step)
constexpr int kFlingFrames = 8;  // frames of fast pointer motion before the release
constexpr int kCooldownFrames = 6;  // frames between throws
constexpr float kFlingPixelsPerFrame = 70.0f;
// A short, gentle horizontal push: the turtle slides off and along the ground, it does not
// fly (a held body goes through walls, so a long pull would carry it past them).
constexpr float kTurtlePixelsPerFrame = 6.0f;
constexpr int kTurtleFlingFrames = 3;
constexpr float kTurtleRestingSpeed = 0.5f;
constexpr float kSlotPadHeight = -0.5f;  // the pad of a turret slot sits this far below its position (the gun height)
// What a skill of 0 adds (scaled by 1 - skill): frames before reacting to an enemy, the
// chance of hesitating instead of grabbing, the finger's distance from the enemy, the
// spread of the fling's direction and the share of its speed lost.
constexpr float kSlowestReactionFrames = 120.0f;
constexpr int kHesitationFrames = 50;
constexpr float kMostHesitation = 1.0f;
constexpr float kWorstAimPixels = 90.0f;
constexpr float kWorstFlingSpreadRadians = 1.2f;
constexpr float kWeakestFlingLoss = 0.7f;

engine::Vector2 ToScreen(engine::Vector3 world)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return {world.x, world.y};
    const engine::Vector3 screen = camera->WorldToScreen(world);
    return {screen.x, screen.y};
}
}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime, float skill, std::uint64_t seed)
    : _runtime(runtime), _skill(std::clamp(skill, 0.0f, 1.0f)), _random(static_cast<std::mt19937::result_type>(seed))
{
    auto source = std::make_unique<engine::ProgrammableInputSource>();
    _input = source.get();
    runtime.Input().AddSource(std::move(source));
}

float AutoplayBot::Clumsiness() const
{
    // Half the skill leaves more than half the clumsiness: practice pays off late.
    return std::sqrt(1.0f - _skill);
}

float AutoplayBot::Random()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
}

void AutoplayBot::Tap(engine::Vector2 screen)
{
    _pointer = screen;
    _input->Press(screen);
    _phase = Phase::Tapping;
    _phaseFrames = 0;
}

bool AutoplayBot::PressButton(const char* method)
{
    const engine::RectLayout* pressed = nullptr;
    _runtime.FindFirstWhere<engine::Button>([&](engine::Button* button) {
        if (!button->IsActiveAndEnabled()) return false;
        for (const auto& binding : button->OnClick().bindings) {
            if (binding.method != method) continue;
            pressed = button->GetComponent<engine::RectLayout>();
            if (pressed != nullptr) return true;
        }
        return false;
    });
    if (pressed == nullptr) return false;
    const auto corners = pressed->WorldCorners();
    Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    return true;
}

bool AutoplayBot::StartLevel()
{
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->IsReadyForTouch() || game->IsGameStarted()) return false;
    Tap({270.0f, 300.0f});
    return true;
}

bool AutoplayBot::BuyAffordableSlot()
{
    GameManager* game = GameManager::Instance();
    const CoinManager* coins = CoinManager::Instance();
    if (game == nullptr || !game->IsGameStarted() || coins == nullptr) return false;
    const TurretSlot* slot =
        _runtime.FindFirstWhere<TurretSlot>([&](const TurretSlot* s) { return coins->CanSpendCoin(s->CoinPrice()); });
    if (slot == nullptr) return false;
    // The middle of the slot's pad, on the plane the pointer reaches.
    engine::Vector3 pad = slot->GetTransform().Position() + engine::Vector3(0.0f, kSlotPadHeight, 0.0f);
    pad.z = 0.0f;
    Tap(ToScreen(pad));
    return true;
}

AutoplayBot::Threat AutoplayBot::NearestEnemy(bool landedOnly) const
{
    GameManager* game = GameManager::Instance();
    Tower* tower = Tower::Instance();
    if (game == nullptr || !game->IsGameStarted() || tower == nullptr) return {};
    // What the enemies are after: the tower and every living friendly character. The enemy
    // nearest to any of them goes first, and is flung away from it.
    std::vector<engine::Vector3>& guarded = _guarded;
    guarded.assign(1, tower->GetTransform().Position());
    _runtime.FindFirstWhere<BlueCharacterMovement>([&](BlueCharacterMovement* friendly) {
        const Enemy* character = friendly->GetComponent<Enemy>();
        if (character == nullptr || !character->IsKilled()) guarded.push_back(friendly->GetTransform().Position());
        return false;
    });
    Threat best{nullptr, guarded.front()};
    float bestDistance = std::numeric_limits<float>::max();
    _runtime.FindFirstWhere<Enemy>([&](Enemy* enemy) {
        if (!enemy->isEnemy || enemy->IsKilled()) return false;
        auto* movement = enemy->GetComponent<EnemyMovement>();
        if (movement != nullptr && movement->State() == EnemyMovement::MovementState::Detached) return false;
        if (landedOnly && movement != nullptr &&
            (movement->State() == EnemyMovement::MovementState::Idle ||
             movement->State() == EnemyMovement::MovementState::FreeFall))
            return false;
        const engine::Vector3 p = enemy->GetTransform().Position();
        if (p.y < -1.0f || p.x < -7.5f || p.x > 7.5f) return false;
        for (const engine::Vector3& g : guarded) {
            const float d = (p - g).SqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = {enemy, g};
            }
        }
        return false;
    });
    return best;
}

bool AutoplayBot::GrabNearestEnemy(bool landedOnly)
{
    const Threat threat = NearestEnemy(landedOnly);
    Enemy* best = threat.enemy;
    if (best == nullptr) return false;
    _target = engine::Ref<Enemy>(best);
    _held = engine::Ref<engine::SceneObject>(best->Owner());
    // Fling away from what it is after and a little upwards, out past the side of the play field.
    const float away = best->GetTransform().Position().x < threat.guarded.x ? -1.0f : 1.0f;
    _flingStep = {away * kFlingPixelsPerFrame, kFlingPixelsPerFrame * 0.25f};
    _flingFrames = kFlingFrames;
    _aimError = {0.0f, 0.0f};
    const float clumsiness = Clumsiness();
    if (clumsiness > 0.0f) {
        const float turn = (Random() * 2.0f - 1.0f) * kWorstFlingSpreadRadians * clumsiness;
        const float speed = 1.0f - Random() * kWeakestFlingLoss * clumsiness;
        _flingStep = {(_flingStep.x * std::cos(turn) - _flingStep.y * std::sin(turn)) * speed,
                      (_flingStep.x * std::sin(turn) + _flingStep.y * std::cos(turn)) * speed};
        const float angle = Random() * 6.2831853f;
        const float reach = Random() * kWorstAimPixels * clumsiness;
        _aimError = {std::cos(angle) * reach, std::sin(angle) * reach};
    }
    _pointer = ToScreen(best->GetTransform().Position()) + _aimError;
    _input->Press(_pointer);
    _phase = Phase::Holding;
    _phaseFrames = 0;
    return true;
}

bool AutoplayBot::SlideTurtle()
{
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->IsGameStarted()) return false;
    for (TurtleControl* turtle : _runtime.FindAll<TurtleControl>(false)) {
        // Only a resting turtle, while enemies are on their way: slid towards them, it bounces
        // along the ground between its walls and takes whoever walks into it; one still
        // sliding is doing its work.
        const auto* body = turtle->GetComponent<engine::RigidBody2D>();
        if (!turtle->IsEnabled() || body == nullptr || body->Velocity().Magnitude() > kTurtleRestingSpeed) continue;
        const engine::Vector3 t = turtle->GetTransform().Position();
        for (Enemy* enemy : _runtime.FindAll<Enemy>(false)) {
            if (!enemy->isEnemy || enemy->IsKilled()) continue;
            auto* movement = enemy->GetComponent<EnemyMovement>();
            if (movement == nullptr || movement->State() == EnemyMovement::MovementState::Detached) continue;
            const engine::Vector3 p = enemy->GetTransform().Position();
            // The pointer stays where it took the turtle: following a body that follows the
            // pointer would drift, and the drift would be thrown with it.
            _target.Reset();
            _held.Reset();
            _aimError = {0.0f, 0.0f};
            _pointer = ToScreen(t);
            _flingStep = {(p.x < t.x ? -1.0f : 1.0f) * kTurtlePixelsPerFrame, 0.0f};
            _flingFrames = kTurtleFlingFrames;
            _input->Press(_pointer);
            _phase = Phase::Holding;
            _phaseFrames = 0;
            return true;
        }
    }
    return false;
}

void AutoplayBot::Update()
{
    engine::RuntimeScope scope(_runtime);
    ++_phaseFrames;
    switch (_phase) {
    case Phase::Tapping:
        if (_phaseFrames >= kTapFrames) {
            _input->Release();
            _phase = Phase::Cooldown;
            _phaseFrames = 0;
        }
        return;
    case Phase::Holding:
        if (_held && !(_target && _target->IsKilled())) {
            _pointer = ToScreen(_held->GetTransform().Position()) + _aimError;
            _input->MoveTo(_pointer);
        }
        if (_phaseFrames >= kHoldFrames) {
            _phase = Phase::Flinging;
            _phaseFrames = 0;
        }
        return;
    case Phase::Flinging:
        _pointer = _pointer + _flingStep;
        _input->MoveTo(_pointer);
        if (_phaseFrames >= _flingFrames) {
            _input->Release();
            ++_throws;
            _phase = Phase::Cooldown;
            _phaseFrames = 0;
        }
        return;
    case Phase::Reacting:
        if (_phaseFrames >= _reactionFrames) {
            _phase = Phase::Idle;
            _phaseFrames = 0;
            // A falling enemy is hard to catch: the less practised the player, the more
            // often it waits for enemies to land.
            GrabNearestEnemy(Random() >= _skill);
        }
        return;
    case Phase::Cooldown:
        if (_phaseFrames >= kCooldownFrames) {
            _phase = Phase::Idle;
            _phaseFrames = 0;
        }
        return;
    case Phase::Idle:
        // A pause (a stray tap on the pause button, the program sent away) is resumed first.
        // A lesson is closed as a player closes it, with a tap on its catcher.
        if (PressButton("OnResumeBtnClick") || PressButton("OnCloseLessonBtnClick") ||
            PressButton("OnNextLevelBtnClick") || PressButton("OnReplayBtnClick") ||
            StartLevel() ||
            (_skill > 0.0f && (BuyAffordableSlot() || SlideTurtle())))
            return;
        if (_skill >= 1.0f) {
            GrabNearestEnemy();
            return;
        }
        if (_skill <= 0.0f || NearestEnemy().enemy == nullptr) return;
        // A casual player looks away now and then, and takes a moment to react.
        if (Random() < kMostHesitation * Clumsiness()) {
            _reactionFrames = kHesitationFrames;
        } else {
            _reactionFrames = static_cast<int>(std::lround(kSlowestReactionFrames * Clumsiness() * Random()));
        }
        _phase = Phase::Reacting;
        _phaseFrames = 0;
        return;
    }
}

}  // namespace flingkeep
