/*
 * Copies a checkpoint's entries into the preference store when the component is created. OnCreate
 * calls LoadFromCheckpoint, which checks the asset, its active switch and the stored flag, then
 * passes each entry to DeserializeSinglePref to be converted by its type. The flag is set after
 * the entries, so it is recorded only for a snapshot that was gone through to the end.
 */
#include "framework/persistence/GameStateCheckpointLoader.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "framework/persistence/InvariantNumberText.h"
#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/SerializationUtils.h"

namespace TeskWorks::GameStateCheckpoint {

void GameStateCheckpointLoader::Reflect(engine::Fields& f)
{
    f("_checkpointSO", _checkpointSO);
}

void GameStateCheckpointLoader::OnCreate()
{
    LoadFromCheckpoint();
}

void GameStateCheckpointLoader::LoadFromCheckpoint()
{
    if (!_checkpointSO) {
        engine::Log::Warning("GameStateCheckpointLoader on '{}' has no checkpoint", Owner().Path());
        return;
    }
    const GameStateCheckpoint& checkpoint = *_checkpointSO;
    if (!checkpoint.isActive) {
        return;
    }
    // Read before the early return, so IsLoadedOnce reports an earlier run even when nothing is
    // written now. The key is one constant and does not tell checkpoints apart.
    _loadedOnce = engine::Preferences::GetInt(CheckpointLoadedOnceKey, 0) == 1;
    if (_loadedOnce && !checkpoint.alwaysLoadOnInit) {
        return;
    }
    // Entries ahead of one that throws have already been set and are not rolled back.
    for (const PreferenceItem& item : checkpoint.preferenceSnapshot) {
        DeserializeSinglePref(item);
    }
    _loadedOnce = true;
    engine::Preferences::SetInt(CheckpointLoadedOnceKey, 1);
    engine::Preferences::Save();
}

void GameStateCheckpointLoader::DeserializeSinglePref(const PreferenceItem& prefItem)
{
    using Serialization::FormatError;
    switch (prefItem.Type) {
    case PrefType::String:
        engine::Preferences::SetString(prefItem.Key, prefItem.Value);
        break;
    case PrefType::Float: {
        // The reader takes digit groups, so "1,000.5" gives 1000.5, and a number too large for a
        // float becomes infinity instead of raising the error below.
        std::optional<float> value = Serialization::InvariantNumberText::ReadFloat(prefItem.Value);
        if (!value) {
            throw FormatError("Can't parse float from value: '" + prefItem.Value + "' (checkpoint key '" +
                              prefItem.Key + "')");
        }
        engine::Preferences::SetFloat(prefItem.Key, *value);
        break;
    }
    case PrefType::Int:
        engine::Preferences::SetInt(prefItem.Key,
                                    Serialization::SerializationUtils::FromStringToObject<int>(prefItem.Value));
        break;
    default:
        break;
    }
    engine::Log::Info("{} : {}", prefItem.Key, prefItem.Value);
}

}  // namespace TeskWorks::GameStateCheckpoint
