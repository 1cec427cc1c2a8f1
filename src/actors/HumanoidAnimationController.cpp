#include "actors/HumanoidAnimationController.h"

#include "engine/scene/Fields.h"

void HumanoidAnimationController::Reflect(engine::Fields&) {}
void HumanoidAnimationController::OnCreate() {}
void HumanoidAnimationController::OnFrame() {}
void HumanoidAnimationController::PlayDancing() {}
void HumanoidAnimationController::PlayDeath() {}
void HumanoidAnimationController::PlayIdle() {}
void HumanoidAnimationController::PlayAnimation(int) {}
void HumanoidAnimationController::StartPlayAttack() {}
void HumanoidAnimationController::OnAttack() {}
void HumanoidAnimationController::FinishAttack() {}
void HumanoidAnimationController::PlayHappy() {}
void HumanoidAnimationController::Reset() {}
void HumanoidAnimationController::GetHit() {}
float HumanoidAnimationController::CalculateSpeed() { return 0; }
void HumanoidAnimationController::TurnView() {}
void HumanoidAnimationController::SetViewAngles(float, float, float) {}
