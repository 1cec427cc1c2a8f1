#pragma once
// Registers the component classes of src/interaction.

void RegisterInteractionTypes();
