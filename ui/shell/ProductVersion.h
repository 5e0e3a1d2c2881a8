// The version of this build: the numbers of the project and the stage and build number set
// when it is configured.
#pragma once

#include "common/Conversions.h"

namespace ProductVersion {

Universals::AppVersion Current();

} // namespace ProductVersion
