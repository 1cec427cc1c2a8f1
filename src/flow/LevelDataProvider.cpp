/*
 * Maps an unbounded level index onto a finite list of entries. GetLevelData takes its entry from
 * CatalogueIndex, while RepeatPass works out separately how often the index has gone round.
 */
#include "flow/LevelDataProvider.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

void LevelDataProvider::Reflect(engine::Fields& f)
{
    f("_levelData", _levelData)("_fixedLevelIndex", _fixedLevelIndex)("_repeatAfterIndex", _repeatAfterIndex);
}

int LevelDataProvider::CatalogueIndex(int index)
{
    const int n = static_cast<int>(_levelData.size());
    if (n == 0) return -1;
    // A fixed index replaces the requested one, yet still passes through the range checks below.
    long long i = _fixedLevelIndex >= 0 ? _fixedLevelIndex : index;
    if (i < 0) i = 0;
    if (i >= n) {
        int r = _repeatAfterIndex;
        if (r < 0 || r >= n) {
            // No part of the catalogue repeats: keep playing its last entry.
            if (!_warnedRepeat) {
                engine::Log::Warning("Level catalogue on '{}': repeat point {} is outside its {} entries; "
                                     "the last entry repeats",
                                     Owner().Path(), _repeatAfterIndex, n);
                _warnedRepeat = true;
            }
            // The divisor n - r becomes 1, so the remainder is 0 and the last entry results.
            r = n - 1;
        }
        // With 5 entries and r = 2, index 6 gives 2 + 6 % 3 = 2 and index 7 gives 3.
        i = r + (i % (n - r));
    }
    return static_cast<int>(i);
}

int LevelDataProvider::RepeatPass(int index) const
{
    const int n = static_cast<int>(_levelData.size());
    const int r = _repeatAfterIndex;
    if (_fixedLevelIndex >= 0 || index < n || r < 0 || r >= n) return 0;
    // With the same numbers, indexes 5 to 7 give 1 and index 8 gives 2.
    return 1 + (index - n) / (n - r);
}

LevelData LevelDataProvider::GetLevelData(int index)
{
    const int entry = CatalogueIndex(index);
    if (entry < 0) {
        engine::Log::Error("Level catalogue on '{}' is empty", Owner().Path());
        return {};
    }
    return _levelData[static_cast<std::size_t>(entry)];
}
