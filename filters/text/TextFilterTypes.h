// Makes the text filter types known to the filter factory under their XML type names, so that
// stored filters of these types can be read. Called once at start-up, before any XML is read.
#pragma once

void RegisterTextFilterTypes();
