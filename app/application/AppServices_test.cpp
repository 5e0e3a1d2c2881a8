// A window layer that leaves a service out is named, so the composition root can refuse it.
#include "app/application/AppServices.h"
#include "app/application/AppTestSupport.h"
#include "app/application/iAppReporter.h"

#include <gtest/gtest.h>

// MissingService looks at the services in a fixed order and names the first null one. The later
// cases fill one more field each, so the name expected moves along that order. The second case and
// the last leave a gap before a filled field: ShellWindows is set there while MenuWindows is null,
// and the earlier gap is named.
TEST(AppServices, TheFirstServiceLeftOutIsNamed) {
    RecordingMenuCommandServices windows;
    const struct Case {
        AppServices services;
        const char* missing;
    } cases[] = {
        {{}, "the reporter"},
        {{.Windows = &windows}, "the reporter"},
        {{.Reporter = &TestReporter()}, "the document windows"},
        {{.Reporter = &TestReporter(), .Windows = &windows}, "the menu commands' windows"},
        {{.Reporter = &TestReporter(), .Windows = &windows, .MenuWindows = &windows},
         "the batch windows"},
        {{.Reporter = &TestReporter(),
          .Windows = &windows,
          .MenuWindows = &windows,
          .BatchWindows = &windows},
         "the library windows"},
        {{.Reporter = &TestReporter(), .Windows = &windows, .ShellWindows = &windows},
         "the menu commands' windows"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissingService(c.services), c.missing);
}
