#pragma once

#include "engine/ControlPlan.h"
#include "engine/Paginator.h"
#include "engine/emit/Emitters.h"

namespace rk {

// A section laid out into a band: each visible control through its
// emitter, page breaks kept, and the controls below one that grew or shrank
// moved with it; the band grows or shrinks with them where the section may.
Band layBand(const SectionPlan& section, EmitContext& context);

}  // namespace rk
