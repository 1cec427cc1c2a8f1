#pragma once
// SessionExitData: where the player was and what last happened when a session ended.
// Its JSON form has the field names as keys, in this order:
// {"cohorts":0,"currentLevel":2,"location":"Menu","whatHappened":"Win","happenedAgo":12}.

#include "engine/scene/Fields.h"

#include <string>

namespace TeskWorks::Analytics {

struct SessionExitData {
    int cohorts = 0;
    int currentLevel = 0;  // zero-based level index at the session end
    std::string location;  // "InGame" or "Menu"
    std::string whatHappened;  // "IAd", "Win" or "Lose"
    int happenedAgo = 0;  // whole seconds between the last happening and the session end

    void Reflect(engine::Fields& f)
    {
        f("cohorts", cohorts)("currentLevel", currentLevel)("location", location)("whatHappened", whatHappened)(
            "happenedAgo", happenedAgo);
    }
};

}  // namespace TeskWorks::Analytics
