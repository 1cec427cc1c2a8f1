/*
 * Simulates ad playback by raising events instead of showing anything. Each show command checks
 * the authored flags, raises the shown event at once and schedules the closed event through a
 * delayed call. The two rewarded commands share one routine and differ only in the reward flag
 * delivered at closing.
 */
#include "framework/analytics/DebugAdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"

namespace TeskWorks {
namespace {
constexpr float CloseDelaySeconds = 1.0f;
}

void DebugAdsManager::Reflect(engine::Fields& f)
{
    f("_FS_Placement", _FS_Placement)("_RV_Placement", _RV_Placement)("_isRVAvailable", _isRVAvailable)(
        "_isFSReady", _isFSReady)("_isNoAdsPurchased", _isNoAdsPurchased);
    f.Method("ShowDebugFS", [this] { ShowDebugFS(); });
    f.Method("ShowDebugRV_WithReward", [this] { ShowDebugRV_WithReward(); });
    f.Method("ShowDebugRV_WithoutReward", [this] { ShowDebugRV_WithoutReward(); });
}

void DebugAdsManager::ShowDebugFS()
{
    // The purchase flag is tested first, so with ads removed and nothing ready the log names the
    // purchase, not the availability.
    if (_isNoAdsPurchased) {
        engine::Log::Warning("NoAds is purchased");
        return;
    }
    if (!_isFSReady) {
        engine::Log::Warning("FS is not available");
        return;
    }
    _interstitialShownEvent.Raise(_FS_Placement);
    engine::Log::Info("Debug FS Shown");
    engine::Tweens::DelayedCall(
        CloseDelaySeconds,
        [self = engine::Ref<DebugAdsManager>(this)] {
            // The callback outlives this call, so it holds a Ref and asks for the manager again;
            // if that yields null, no closed event follows.
            if (DebugAdsManager* manager = self.Get()) {
                manager->_interstitialClosedEvent.Raise(manager->_FS_Placement);
                engine::Log::Info("Debug FS Closed");
            }
        },
        /*realTime*/ true);
}

void DebugAdsManager::ShowDebugRV_WithReward()
{
    ShowDebugRV(true);
}

void DebugAdsManager::ShowDebugRV_WithoutReward()
{
    ShowDebugRV(false);
}

void DebugAdsManager::ShowDebugRV(bool isRewarded)
{
    if (_isNoAdsPurchased) {
        engine::Log::Warning("NoAds is purchased");
        return;
    }
    if (!_isRVAvailable) {
        engine::Log::Warning("RV is not available");
        return;
    }
    _rewardedVideoShownEvent.Raise(_RV_Placement);
    engine::Log::Info("Debug RV Shown");
    // isRewarded is captured by value because this function has returned by the time the callback
    // runs.
    engine::Tweens::DelayedCall(
        CloseDelaySeconds,
        [self = engine::Ref<DebugAdsManager>(this), isRewarded] {
            if (DebugAdsManager* manager = self.Get()) {
                manager->_rewardedVideoClosedEvent.Raise(manager->_RV_Placement, isRewarded);
                engine::Log::Info("Debug RV Closed, isRewarded: {}", isRewarded ? "True" : "False");
            }
        },
        /*realTime*/ true);
}

}  // namespace TeskWorks
