#pragma once
// Registers the game-flow component classes.

void RegisterFlowTypes();
