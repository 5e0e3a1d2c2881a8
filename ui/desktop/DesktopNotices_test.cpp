#include "ui/desktop/DesktopNotices.h"

#include "common/ClipboardFunctions.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/desktop/FrontData.h"
#include "ui/desktop/UniversalsDesk.h"

#include <gtest/gtest.h>

TEST(DesktopNotices, WithoutADisplayTheLayerSaysOnceThatItIsOffAndNothingFails) {
    ScriptedDialogs dialogs;
    EXPECT_FALSE(DesktopNotices::DesktopAvailable());
    EXPECT_FALSE(DesktopNotices::DesktopAvailable());
    ClipboardFunctions::SetClipboardText("kept", false);
    EXPECT_EQ(ClipboardFunctions::vlCopyFrontData(false), "");
    ClipboardFunctions::vlPasteFrontData("pasted", false);
    EXPECT_TRUE(UniversalsDesk::GetKeys().empty());
    EXPECT_EQ(UniversalsDesk::GetMouseCorner(3), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "Msg");
    EXPECT_NE(dialogs.shown[0].message.find("switched off"), std::string::npos);
}
