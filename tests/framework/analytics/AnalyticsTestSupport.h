#pragma once
// A fresh runtime and preference store per test, the log captured, no data directory
// (records stay in memory), and a recording listener of every analytics contract.

#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/IAdsAnalyticsListener.h"
#include "framework/analytics/IGenericAnalyticsListener.h"
#include "framework/analytics/IIAPAnalyticsListener.h"
#include "framework/analytics/ILevelAnalyticsListener.h"
#include "framework/analytics/ISessionAnalyticsListener.h"
#include "framework/analytics/IUserAnalyticsListener.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/JsonLinesAnalyticsListener.h"
#include "framework/analytics/TotalPlayedSessionCounteProvider.h"
#include "framework/persistence/SerializationEventsCaller.h"
#include "framework/persistence/SerializationSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace TeskWorks::Analytics::Testing {

// Every call a listener received: the operation, then the event as analytics.jsonl
// writes it (or the user-data key and value).
class RecordingListener : public engine::Component,
                          public IAdsAnalyticsListener,
                          public IGenericAnalyticsListener,
                          public IIAPAnalyticsListener,
                          public ILevelAnalyticsListener,
                          public ISessionAnalyticsListener,
                          public IUserAnalyticsListener {
public:
    struct Call {
        std::string operation;
        engine::Json event;
        int levelIndex = -1;
    };
    std::vector<Call> calls;

    void OnInterstitialShown(const AnalyticsEventData& e) override { Add("OnInterstitialShown", e); }
    void OnInterstitialClosed(const AnalyticsEventData& e) override { Add("OnInterstitialClosed", e); }
    void OnRvShown(const AnalyticsEventData& e) override { Add("OnRvShown", e); }
    void OnRvCompleted(const AnalyticsEventData& e) override { Add("OnRvCompleted", e); }
    void OnCustomEvent(const AnalyticsEventData& e) override { Add("OnCustomEvent", e); }
    void OnIapPurchaseProcessed(const IAPPurchasingInfo&, const AnalyticsEventData& e) override
    {
        Add("OnIapPurchaseProcessed", e);
    }
    void OnLevelStart(int i, const AnalyticsEventData& e) override { Add("OnLevelStart", e, i); }
    void OnLevelFailed(int i, const AnalyticsEventData& e) override { Add("OnLevelFailed", e, i); }
    void OnLevelComplete(int i, const AnalyticsEventData& e) override { Add("OnLevelComplete", e, i); }
    void OnFirstRun(const AnalyticsEventData& e) override { Add("OnFirstRun", e); }
    void OnSessionDataUpdated(const AnalyticsEventData& e) override { Add("OnSessionDataUpdated", e); }
    void OnEntryEventHandler(const AnalyticsEventData& e) override { Add("OnEntryEventHandler", e); }
    void OnExitEventHandler(const AnalyticsEventData& e) override { Add("OnExitEventHandler", e); }
    void OnUserDataIntUpdated(const std::string& k, int v) override { AddUser(k, v); }
    void OnUserDataFloatUpdated(const std::string& k, float v) override { AddUser(k, engine::WriteFloat(v)); }
    void OnUserDataBoolUpdated(const std::string& k, bool v) override { AddUser(k, v); }
    void OnUserDataStringUpdated(const std::string& k, const std::string& v) override { AddUser(k, v); }

    // The event names received, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& c : calls) names.push_back(c.event.value("event", c.event.value("user", "")));
        return names;
    }
    // The last call whose event has this name.
    const Call* Last(const std::string& name) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->event.value("event", "") == name) return &*it;
        }
        return nullptr;
    }

private:
    void Add(const char* operation, const AnalyticsEventData& e, int levelIndex = -1)
    {
        calls.push_back({operation, JsonLinesAnalyticsListener::EventRecord(e), levelIndex});
    }
    template <class T>
    void AddUser(const std::string& key, T value)
    {
        calls.push_back({"user", engine::Json{{"user", key}, {"value", value}}, -1});
    }
};

// Sets the field a component lists in Reflect under this name (as scene data would).
template <class T, class V>
void SetField(engine::Component& component, std::string_view name, V value)
{
    bool found = false;
    engine::ForEachField(component, [&](const engine::FieldRef& field) {
        if (T* target = field.name == name ? field.As<T>() : nullptr) {
            *target = T(std::move(value));
            found = true;
        }
    });
    if (!found) throw std::logic_error("no field " + std::string(name) + " of that type");
}

// The field a component lists in Reflect under this name.
template <class T>
T GetField(engine::Component& component, std::string_view name)
{
    const T* found = nullptr;
    engine::ForEachField(component, [&](const engine::FieldRef& field) {
        if (field.name == name && field.As<T>() != nullptr) found = field.As<T>();
    });
    if (found == nullptr) throw std::logic_error("no field " + std::string(name) + " of that type");
    return *found;
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() : store("")
    {
        engine::Preferences::Use(&store);
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        NewRuntime();
    }
    ~AnalyticsTest() override
    {
        runtime.reset();
        engine::Preferences::Use(nullptr);
    }

    // A relaunch: a new runtime over the same preference store.
    void NewRuntime()
    {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
    }

    // An inactive object; activate it to run its components' creation steps.
    engine::SceneObject& InactiveObject(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject& object = runtime->CreateObject(name, parent);
        object.SetActive(false);
        return object;
    }

    // The runtime's signal hub: tests raise the level events the game's flow raises.
    GameSignals& Signals() { return GameSignals::Of(*runtime); }

    // Adds a debug ads manager with an interstitial ready and, unless told otherwise, a
    // rewarded video available.
    DebugAdsManager* AddReadyAds(engine::SceneObject& object, bool rewardedVideoAvailable = true)
    {
        auto* ads = object.AddComponent<DebugAdsManager>();
        SetField<bool>(*ads, "_isFSReady", true);
        if (rewardedVideoAvailable) SetField<bool>(*ads, "_isRVAvailable", true);
        return ads;
    }

    // Adds the launch counter and the in-game and in-level clocks, stored under
    // "Launches", "InGame" and "InLevel".
    void AddLaunchCounters(engine::SceneObject& object)
    {
        AddPersisted<TotalPlayedSessionCounteProvider>(object, "Launches");
        AddPersisted<InGameTimeProvider>(object, "InGame");
        AddPersisted<InLevelTimeProvider>(object, "InLevel");
    }

    // Adds a serializable component with its own preference key (and, once per object,
    // the events caller that drives its load).
    template <class T>
    T* AddPersisted(engine::SceneObject& object, const std::string& key)
    {
        if (object.GetComponent<Serialization::SerializationEventsCaller>() == nullptr) {
            object.AddComponent<Serialization::SerializationEventsCaller>();
        }
        T* component = object.template AddComponent<T>();
        component->SetSerializationSettings(Serialization::SerializationSettings(key));
        return component;
    }

    void RunFrame(float seconds = 1.0f / 60.0f) { runtime->RunFrame(seconds); }
    void RunSeconds(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) RunFrame();
    }

    // The application in the background for this long, then back.
    void Away(float seconds)
    {
        runtime->NotifyApplicationPause(true);
        RunSeconds(seconds);
        runtime->NotifyApplicationPause(false);
    }

    std::string Stored(const std::string& key) const { return engine::Preferences::GetString(key, ""); }

    engine::PreferenceStore store;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace TeskWorks::Analytics::Testing
