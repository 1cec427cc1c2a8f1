#pragma once
// The names of the analytics events, as back ends receive them. They are wire values:
// "Level_Compete" stays as it is.

namespace TeskWorks::Analytics {

struct AnalyticsEventNames {
    static constexpr const char* FirstRunKey = "FirstRun";
    static constexpr const char* LevelStartKey = "Level_Start";
    static constexpr const char* LevelFailedKey = "Level_Fail";
    static constexpr const char* LevelCompleteKey = "Level_Compete";
    static constexpr const char* EEDKey = "EED";
    static constexpr const char* XEDKey = "XED";
    static constexpr const char* IapKey = "IAP";
    static constexpr const char* SessionKey = "Session";
    static constexpr const char* FSShownKey = "FSShown";
    static constexpr const char* FSClosedKey = "FSClosed";
    static constexpr const char* RVShownKey = "RVShown";
    static constexpr const char* RVCompletedKey = "RVCompleted";
};

}  // namespace TeskWorks::Analytics
