#pragma once
// LevelDataProvider: the level catalogue. Turns a zero-based level index into a level
// definition; past the end of the catalogue the entries from `_repeatAfterIndex` on
// repeat for ever.

#include "engine/scene/Component.h"
#include "flow/LevelData.h"

class LevelDataProvider : public engine::Component {
public:
    // The definition for a zero-based level index (see CatalogueIndex). An empty
    // catalogue gives an empty definition and an error line.
    LevelData GetLevelData(int index);
    // The catalogue entry that level `index` plays, or -1 when the catalogue is empty.
    // A repeat point outside [0, count) is taken as the last entry (with a warning), so
    // every index still has an entry.
    int CatalogueIndex(int index);
    // How many times level `index` has gone round the repeated part of the catalogue: 0
    // through the first pass of the whole catalogue, 1 through the first repeat, and so
    // on (0 for a fixed level index or a catalogue with nothing to repeat).
    int RepeatPass(int index) const;

    // The catalogue, in play order.
    const ReorderableLevelData& Levels() const { return _levelData; }
    int FixedLevelIndex() const { return _fixedLevelIndex; }
    int RepeatAfterIndex() const { return _repeatAfterIndex; }
    // For tests and tools: replaces the catalogue settings.
    void SetLevels(ReorderableLevelData levels) { _levelData = std::move(levels); }
    void SetFixedLevelIndex(int index) { _fixedLevelIndex = index; }
    void SetRepeatAfterIndex(int index) { _repeatAfterIndex = index; }

    // Authored: "_levelData" ([{"levelTemplate": {"asset": ...}}, ...]), "_fixedLevelIndex",
    // "_repeatAfterIndex".
    void Reflect(engine::Fields& f) override;

private:
    ReorderableLevelData _levelData;
    int _fixedLevelIndex = -1;
    int _repeatAfterIndex = 1;
    bool _warnedRepeat = false;
};
