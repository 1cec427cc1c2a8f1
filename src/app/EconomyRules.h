#pragma once
// EconomyRules: the coin and turret checks of --validate — every turret slot names the
// turret it places, every turret the projectile it fires, every coin the collector that
// flies it to its counter.

namespace flingkeep {
class ContentChecks;
void AddEconomyRules(ContentChecks& checks);
}  // namespace flingkeep
