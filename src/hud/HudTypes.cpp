/*
 * Ties the HUD's component classes to the names under which the engine's type registry knows them.
 * The work is one flat run of registrations that keeps no state of its own here and returns
 * nothing. A new HUD component needs both its header included above and a registration in the
 * function below.
 */
#include "hud/HudTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "hud/BlueCharacterUIItem.h"
#include "hud/BlueCharactersUIController.h"
#include "hud/BotProgressGroupValueSetter.h"
#include "hud/BubbleStacker.h"
#include "hud/InGameLinearAbstractProgressBar.h"
#include "hud/InGameRadialAbstractProgressBar.h"
#include "hud/LessonPanel.h"
#include "hud/LessonTooltip.h"
#include "hud/LevelMap.h"
#include "hud/LevelMapCell.h"
#include "hud/LevelProgressController.h"
#include "hud/LevelText.h"
#include "hud/MainPlayerProgressHandler.h"
#include "hud/MusicPlayer.h"
#include "hud/PauseMenu.h"
#include "hud/ProgressColorChanger.h"
#include "hud/ProgressFirstPlaceChanger.h"
#include "hud/ProgressGroupColorChanger.h"
#include "hud/ProgressGroupFirstPlaceHandler.h"
#include "hud/RadarManager.h"
#include "hud/RadarTargetSelector.h"
#include "hud/ScoreGroupUIController.h"
#include "hud/ScoreUIController.h"
#include "hud/ScreenWrongActionFeedback.h"
#include "hud/SettingsPanel.h"
#include "hud/SliderSpriteFill.h"
#include "hud/SoundManager.h"
#include "hud/SpriteWaveEffect.h"
#include "hud/SwipeTutorialHandController.h"
#include "hud/TestProgressBar.h"
#include "hud/UIController.h"
#include "hud/UprightFollower.h"
#include "hud/VibrationManager.h"
#include "hud/WinStars.h"

void RegisterHudTypes()
{
    using engine::TypeRegistry;
    // The template argument picks the C++ class and the string is its registered name. The string
    // is a separate literal, so renaming a class does not change it; content that uses the name
    // depends on the string staying the same.
    TypeRegistry::Register<UIController>("UIController");
    TypeRegistry::Register<LevelText>("LevelText");
    TypeRegistry::Register<SwipeTutorialHandController>("SwipeTutorialHandController");
    TypeRegistry::Register<ScreenWrongActionFeedback>("ScreenWrongActionFeedback");
    TypeRegistry::Register<SpriteWaveEffect>("SpriteWaveEffect");
    TypeRegistry::Register<VibrationManager>("VibrationManager");
    TypeRegistry::Register<SoundManager>("SoundManager");
    TypeRegistry::Register<MusicPlayer>("MusicPlayer");
    TypeRegistry::Register<PauseMenu>("PauseMenu");
    TypeRegistry::Register<SettingsPanel>("SettingsPanel");
    TypeRegistry::Register<LevelMap>("LevelMap");
    TypeRegistry::Register<LevelMapCell>("LevelMapCell");
    TypeRegistry::Register<WinStars>("WinStars");
    TypeRegistry::Register<LessonPanel>("LessonPanel");
    TypeRegistry::Register<LessonTooltip>("LessonTooltip");
    // BotProgressGroupValueSetter, registered further down, drives controllers of this type, so a
    // race display built from content needs both names.
    TypeRegistry::Register<LevelProgressController>("LevelProgressController");
    TypeRegistry::Register<MainPlayerProgressHandler>("MainPlayerProgressHandler");
    TypeRegistry::Register<ProgressColorChanger>("ProgressColorChanger");
    TypeRegistry::Register<ProgressGroupColorChanger>("ProgressGroupColorChanger");
    TypeRegistry::Register<ProgressFirstPlaceChanger>("ProgressFirstPlaceChanger");
    TypeRegistry::Register<ProgressGroupFirstPlaceHandler>("ProgressGroupFirstPlaceHandler");
    TypeRegistry::Register<BotProgressGroupValueSetter>("BotProgressGroupValueSetter");
    // The registered name leaves out the TeskWorks namespace, so content uses the bare class name.
    // Both in-game bars are concrete in spite of "Abstract" in their names; their shared base,
    // AbstractProgressBar, is not registered here.
    TypeRegistry::Register<TeskWorks::InGameLinearAbstractProgressBar>("InGameLinearAbstractProgressBar");
    TypeRegistry::Register<TeskWorks::InGameRadialAbstractProgressBar>("InGameRadialAbstractProgressBar");
    TypeRegistry::Register<TestProgressBar>("TestProgressBar");
    // The health bar content relies on this type and UprightFollower besides the linear bar: its
    // sprites follow the sliders through this one, and the follower keeps the bar upright.
    TypeRegistry::Register<SliderSpriteFill>("SliderSpriteFill");
    TypeRegistry::Register<UprightFollower>("UprightFollower");
    TypeRegistry::Register<BubbleStacker>("BubbleStacker");
    // The controller holds references to BlueCharacterUIItem marks, which are components in their
    // own right and so have their own registration next.
    TypeRegistry::Register<BlueCharactersUIController>("BlueCharactersUIController");
    TypeRegistry::Register<BlueCharacterUIItem>("BlueCharacterUIItem");
    TypeRegistry::Register<RadarManager>("RadarManager");
    TypeRegistry::Register<RadarTargetSelector>("RadarTargetSelector");
    TypeRegistry::Register<ScoreUIController>("ScoreUIController");
    TypeRegistry::Register<ScoreGroupUIController>("ScoreGroupUIController");
}
