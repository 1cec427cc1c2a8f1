#pragma once
// UserDataProvider: the lifetime facts about the player that analytics reports as user
// data. The cohort and the money balance have no source in this game: both are 0.

#include "common/Singleton.h"

namespace TeskWorks::Analytics {

class UserDataProvider : public Singleton<UserDataProvider> {
public:
    int Cohorts() const { return 0; }
    int CurrentMoney() const { return 0; }
};

}  // namespace TeskWorks::Analytics
