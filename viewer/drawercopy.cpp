/*
 * Builds a second drawer, owned by the caller, from the first one's state.
 */
#include "drawercopy.h"

std::unique_ptr<tdrawer> copyOfDrawer(const tdrawer& from) { return std::make_unique<tdrawer>(from.state()); }
