#pragma once
#include <optional>
#include <string>
#include <string_view>

// The strings through which the game's components find each other: tags, object names, scene
// names, the particle resource, animation parameters, the line material's colour property,
// delayed-call names and store keys. Every comparison is exact and case-sensitive.
//
// Scene files name component types, fields and methods by their historic strings, odd
// spellings included ("TrignometricMovement", "SpawPos"). Those strings stand only in the type
// registrations (the `*Types.cpp` files and each component's `Reflect`) and in the constants
// here; C++ classes, members and methods have plain names, and the registration maps each
// scene string to them. Never "fix" a string: every scene that uses it would break.
namespace game {

namespace Tags {
inline const std::string Interactive = "Interactive";  // water taps
inline const std::string GlassParent = "GlassParent";  // glasses
inline const std::string Hint = "Hint";
inline const std::string Obstacle = "Obstacle";  // loose obstacles freed at release
inline const std::string OBS = "OBS";
inline const std::string Vapor = "Vapor";
inline const std::string Hot = "Hot";                // turns water to vapour
inline const std::string EditorOnly = "EditorOnly";  // level 1's container
inline const std::string WaterDrop = "DynamicParticle";
inline const std::string InGlassWater = "InGlassWater";
inline const std::string Untagged = "Untagged";
inline const std::string ConveyorUp = "UpMovingArrows";
inline const std::string ConveyorSlowUp = "DownMovingArrows";  // pushes up too, only less
inline const std::string ConveyorRight = "RightMovingArrows";
inline const std::string ConveyorLeft = "LeftMovingArrows";
}  // namespace Tags

namespace Names {
inline const std::string Line = "Line";
inline const std::string Collider = "Collider";
inline const std::string AimLine = "PreDictLine";  // a broken-off stroke's aiming line
inline const std::string DragArea = "DragArea";
inline const std::string FixedDragArea = "Fixed_DragArea";
inline const std::string MoveDragArea = "Move_DragArea";
inline const std::string AdManager = "AdManager";
inline const std::string Music = "Music";                  // the run's music player
inline const std::string SettingsPanel = "SettingsPanel";  // opened by ButtonManager::Settings
// True for the three draw-zone collider names.
bool IsDrawZone(std::string_view objectName);
}  // namespace Names

namespace Scenes {
inline const std::string MainMenu = "MainMenu";
inline const std::string LevelMenu = "LevelMenu";
inline const std::string Editor = "Editor";
// A level of the editor in test play: no level number, so nothing it wins is stored.
inline const std::string EditorTest = "EditorTest";
inline const std::string MyLevels = "MyLevels";
// A level opened from a shared link, played before (or without) saving it.
inline const std::string SharedLevel = "SharedLevel";
inline const std::string FirstLevel = "1";
}  // namespace Scenes

// A component the game writes into scene data itself, and its field.
namespace SceneTypes {
inline const std::string LevelDogs = "LevelDogs";
inline const std::string LevelDogsCount = "successesToWin";
}  // namespace SceneTypes

// Templates the game adds to scenes it writes itself.
namespace Templates {
inline const std::string SaveSharedLevel = "SaveSharedLevel";  // a shared level's save button
}  // namespace Templates

namespace Resources {
inline const std::string WaterDrop = "DynamicParticle";
}

namespace AnimParams {
inline const std::string EatFood = "EatFood";              // trigger
inline const std::string LevelComplete = "Levelcomplete";  // bool
inline const std::string Loss = "loss";                    // bool
}  // namespace AnimParams

namespace MaterialProps {
inline const std::string Color = "_Color";
}

namespace Calls {
inline const std::string Reload = "RelScene";
inline const std::string ShowResult = "LevelCompUIShow";
inline const std::string Celebrate = "Particle";
inline const std::string Check = "Check";
inline const std::string CountSuccess = "ChangeTag";  // a dog target area's rest check
inline const std::string TapClose = "TapClose";
inline const std::string RevealNextItem = "Enab";           // shop pages
inline const std::string MarkMenuLoaded = "OpenMenuScene";  // loads no scene
}  // namespace Calls

namespace Keys {
inline const std::string Pencil = "Pencil";
inline const std::string Plant = "Plant";
inline const std::string Water = "Water";
inline const std::string Number = "number";      // screenshots taken so far
inline const std::string SoundOff = "SoundOff";  // 1: the sound effects are switched off
inline const std::string MusicOff = "MusicOff";  // 1: the music is switched off
// 1 once the player has seen the card of a mechanic.
inline const std::string CardIce = "CardIce";
inline const std::string CardFallZone = "CardFallZone";
inline const std::string CardPinZone = "CardPinZone";
inline const std::string CardConveyor = "CardConveyor";
inline const std::string CardHotPlate = "CardHotPlate";
inline const std::string CardMoving = "CardMoving";
// "n": 1 when level n is open.
std::string LevelOpen(int level);
// "Starn": stars of the latest win of level n.
std::string Stars(int level);
// "MyStars:id": stars of the latest win of the player's own level `id`.
std::string MyLevelStars(const std::string& id);
}  // namespace Keys

// Options the app hands the game at launch, by name.
namespace LaunchSettings {
inline const std::string Version = "version";  // the game's version, shown on the main menu
// Seconds the player waited for the game before it started (the browser's download), which the
// start-up screen's hold counts as already spent.
inline const std::string WaitedBeforeStart = "waitedBeforeStart";
}  // namespace LaunchSettings

// The level number of a level scene: its name read as a decimal number. Any other name
// ("MainMenu", "", "01x") is no level, and steps that need one do nothing.
std::optional<int> LevelNumber(std::string_view sceneName);

}  // namespace game
