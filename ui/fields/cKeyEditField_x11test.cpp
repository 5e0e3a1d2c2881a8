#include "ui/fields/cKeyEditField.h"

#include "common/KeyNames.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"
#include "ui/fields/cKeyEditFieldTimer.h"

#include <QVBoxLayout>
#include <QWidget>
#include <X11/keysym.h>
#include <gtest/gtest.h>

TEST(cKeyEditFieldX11, CapturesTheKeysHeldUntilAllAreReleased) {
    Universals::InitializeKeyNames();
    QWidget window;
    auto* field = new cKeyEditField(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(field);
    ASSERT_TRUE(showActive(window));
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    auto* timer = field->findChild<cKeyEditFieldTimer*>();
    ASSERT_TRUE(timer->IsRunning());

    // Every tick is driven by hand and no event is handled in between, so the field's own timer
    // and any late focus change cannot come between the states: each XTest event has reached
    // the server before the tick that reads the keys.
    {
        // Each state is held for one tick of the capture at least.
        XTestInput input;
        input.press(XK_Control_L);
        input.press(XK_Shift_L);
        timer->Event_Action();
        input.press(XK_f);
        timer->Event_Action();
        input.release(XK_f);
        timer->Event_Action();
        input.press(XK_g);
        timer->Event_Action();
        EXPECT_TRUE(field->text().isEmpty());
    }
    // All released: the first tick that finds no key held hands the combination over.
    timer->Event_Action();
    EXPECT_EQ(field->GetKeys(), (std::vector<int32_t>{3, 5, 55, 56}));
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl Shift f g "));
}
