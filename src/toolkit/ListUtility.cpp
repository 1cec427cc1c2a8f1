/*
 * Keeps one shared generator, seeded by a single draw at the first call.
 */
#include "toolkit/ListUtility.h"

namespace TeskWorks {

engine::RandomSource& ListUtility::RandomNumberGenerator()
{
    static engine::RandomSource generator(engine::Random::NextUInt());
    return generator;
}

}  // namespace TeskWorks
