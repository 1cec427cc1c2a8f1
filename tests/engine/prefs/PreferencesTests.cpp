// The static Preferences calls and the store they go to.

#include "PrefsTestSupport.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"

using engine::Preferences;
using engine::PreferenceStore;
using prefs_test::ScratchFolder;

namespace {

// Static calls go to the store named by Use, or to an in-memory one when none is installed. The
// test switches between the two and checks by address and by content which of them got each call.
TEST(Preferences, ForwardToTheInstalledStoreAndFallBackToMemory)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    PreferenceStore& fallback = Preferences::Current();
    EXPECT_FALSE(fallback.IsPersistent());
    {
        // The inner scope ends with this store still installed, so its destructor has to bring the
        // fallback back. Otherwise the static calls would reach a dead object.
        PreferenceStore installed(file);
        Preferences::Use(&installed);
        EXPECT_EQ(&Preferences::Current(), &installed);

        Preferences::SetInt("CurrentLevel", 3);
        Preferences::SetFloat("volume", 0.5f);
        Preferences::SetString("Undefined", "_coinsCount!12;");
        Preferences::SetInt("gone", 1);
        Preferences::DeleteKey("gone");
        EXPECT_TRUE(Preferences::Save());
        EXPECT_EQ(installed.GetInt("CurrentLevel"), 3);
        EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
        EXPECT_EQ(Preferences::GetString("Undefined"), "_coinsCount!12;");
        EXPECT_FALSE(Preferences::HasKey("gone"));
        EXPECT_FALSE(fallback.HasKey("CurrentLevel"));
    }  // destroyed while installed
    EXPECT_EQ(&Preferences::Current(), &fallback);

    Preferences::SetInt("IsVibrationOn", 0);
    // The default of 1 differs from the stored 0, so a missing key would fail here.
    EXPECT_EQ(fallback.GetInt("IsVibrationOn", 1), 0);
    EXPECT_TRUE(Preferences::Save());
    Preferences::DeleteAll();
    EXPECT_FALSE(fallback.HasKey("IsVibrationOn"));

    // The first store is gone, so the 3 read below can only come from the file.
    PreferenceStore reopened(file);
    Preferences::Use(&reopened);
    EXPECT_EQ(Preferences::GetInt("CurrentLevel"), 3);
    Preferences::Use(nullptr);
    EXPECT_EQ(&Preferences::Current(), &fallback);
}

}  // namespace
