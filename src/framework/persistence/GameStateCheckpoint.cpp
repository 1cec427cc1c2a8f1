/*
 * Turns a checkpoint's JSON into a GameStateCheckpoint asset. The registered loader creates the
 * object, fills it through Reflect, converts field errors into content errors that carry the
 * source path, and refreshes the item names before handing the asset over.
 */
#include "framework/persistence/GameStateCheckpoint.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldCodec.h"

#include <memory>

namespace TeskWorks::GameStateCheckpoint {

void GameStateCheckpoint::Reflect(engine::Fields& f)
{
    f("isActive", isActive)("alwaysLoadOnInit", alwaysLoadOnInit)("preferenceSnapshot", preferenceSnapshot);
}

void GameStateCheckpoint::RefreshNames()
{
    for (PreferenceItem& item : preferenceSnapshot) {
        item.Name = item.Label();
    }
}

void GameStateCheckpoint::RegisterLoader()
{
    engine::Assets::RegisterLoader<GameStateCheckpoint>([](engine::AssetSource& source) {
        auto checkpoint = std::make_unique<GameStateCheckpoint>();
        engine::NoReferenceContext context;
        try {
            engine::ReadRecordFields(
                source.ReadJson(), [&](engine::Fields& f) { checkpoint->Reflect(f); }, context);
        } catch (const engine::FieldError& error) {
            // An error without a field path gets no field part, which leaves the form "a.json:
            // checkpoint: reason".
            std::string where = error.Path().empty() ? "" : " field '" + error.Path() + "'";
            throw engine::ContentError(source.path + ": checkpoint" + where + ": " + error.what());
        }
        // Comes after the read so that the labels are taken from the loaded items.
        checkpoint->RefreshNames();
        return checkpoint;
    });
}

}  // namespace TeskWorks::GameStateCheckpoint
