#pragma once
// GameStateCheckpointLoader: writes a checkpoint's preference entries into the store at
// its creation step — on every run, or only on the first when the checkpoint's
// alwaysLoadOnInit is off. Its creation step must come before those of the components
// that read the same keys (place it first in the scene).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/persistence/GameStateCheckpoint.h"

#include <string_view>

namespace TeskWorks::GameStateCheckpoint {

class GameStateCheckpointLoader : public engine::Component {
public:
    // Preference key of the applied-once flag: the integer 1 once a checkpoint was applied.
    static constexpr std::string_view CheckpointLoadedOnceKey = "TWCheckpointLoadedOnce";

    // The authored field "_checkpointSO" ({"asset": "path/to/checkpoint.json"}).
    void Reflect(engine::Fields& f) override;
    // Applies the checkpoint (LoadFromCheckpoint).
    void OnCreate() override;

    // Writes the snapshot unless the checkpoint is inactive, or was applied before and
    // is not to be applied on every run; then sets the flag and flushes the store. An
    // Int or Float value that cannot be read raises FormatError (OverflowError for an
    // Int out of range): the entries after it, the flag and the flush are skipped.
    void LoadFromCheckpoint();

    // The checkpoint has been applied in this run or an earlier one.
    bool IsLoadedOnce() const { return _loadedOnce; }
    void SetCheckpoint(engine::Ref<GameStateCheckpoint> checkpoint) { _checkpointSO = checkpoint; }

private:
    void DeserializeSinglePref(const PreferenceItem& prefItem);

    engine::Ref<GameStateCheckpoint> _checkpointSO;
    bool _loadedOnce = false;
};

}  // namespace TeskWorks::GameStateCheckpoint
