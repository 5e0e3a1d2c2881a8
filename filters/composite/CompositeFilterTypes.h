// Makes the filter factory read and create the filter types of this folder by their XML type
// names; the application calls it once at start-up.
#pragma once

void RegisterCompositeFilterTypes();
