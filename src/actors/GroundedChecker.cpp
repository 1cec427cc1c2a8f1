#include "actors/GroundedChecker.h"

void GroundedChecker::OnContactBegin(const engine::Contact2D&) {}
void GroundedChecker::OnContactEnd(const engine::Contact2D&) {}
