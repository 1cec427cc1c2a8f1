#pragma once
// Loader: lives in the bootstrap scene. On creation it initialises the publisher SDK;
// when the SDK is ready it opens the game scene in place of the bootstrap scene.

#include "engine/scene/Component.h"

class Loader : public engine::Component {
public:
    void OnCreate() override;

private:
    void OnSdkReady();
};
