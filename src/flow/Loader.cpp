/*
 * Initialises the publisher SDK and opens the main scene from its ready callback.
 */
#include "flow/Loader.h"

#include "common/Scenes.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/scene/Runtime.h"

void Loader::OnCreate()
{
    engine::PublisherSdk::Initialize([this] { OnSdkReady(); });
}

void Loader::OnSdkReady()
{
    engine::LoadScene(Scenes::MainScene);
}
