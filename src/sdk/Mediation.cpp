/*
 * Initialising only writes one info line to the given log.
 */
#include "sdk/Mediation.h"

#include "engine/Log.h"

namespace sdk {

void Mediation::initialize(eng::Log& log) { log.info("Ad mediation initialised: no networks to adapt"); }

}  // namespace sdk
