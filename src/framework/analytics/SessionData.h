#pragma once
// SessionData: the counters of one session. Its JSON form has the field names as keys,
// in this order: {"cohorts":0,"sessionDuration":12,...}.

#include "engine/scene/Fields.h"

namespace TeskWorks::Analytics {

struct SessionData {
    int cohorts = 0;  // the cohort at the session end
    int sessionDuration = 0;  // in-game time of the launch, whole seconds
    int sessionPlaytime = 0;  // in-level time of the launch, whole seconds
    int levelsCompleted = 0;
    int moneySpent = 0;  // no source in this game
    int moneyEarned = 0;  // no source in this game
    int currentMoney = 0;  // no source in this game; not sent
    int interstitialImpressionCount = 0;
    int rvImpressionCount = 0;
    int rvCompletedCount = 0;

    void Reflect(engine::Fields& f)
    {
        f("cohorts", cohorts)("sessionDuration", sessionDuration)("sessionPlaytime", sessionPlaytime)(
            "levelsCompleted", levelsCompleted)("moneySpent", moneySpent)("moneyEarned", moneyEarned)(
            "currentMoney", currentMoney)("interstitialImpressionCount", interstitialImpressionCount)(
            "rvImpressionCount", rvImpressionCount)("rvCompletedCount", rvCompletedCount);
    }
};

}  // namespace TeskWorks::Analytics
