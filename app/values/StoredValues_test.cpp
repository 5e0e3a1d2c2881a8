// The stored format of the application's values, pinned by fixtures in testdata/stored: each is
// read through the factories and written back byte for byte.
#include "app/values/ValuesTestSupport.h"
#include "filters/model/ModelTestSupport.h"

#include <gtest/gtest.h>

TEST(StoredValues, FontStyleAndPrintLayoutKeepTheirStoredFormByteForByte) {
    ExpectStoredFormKept("font-style.xml", "font style", ValueFactories());
    ExpectStoredFormKept("print-layout.xml", "vorlane print layout", ValueFactories());
}
