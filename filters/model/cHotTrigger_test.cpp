/*
 * Checks the firing rules of a trigger, how it keeps its keys and how it passes through XML. The
 * firing rules run from one table of cases, each with inputs that must fire and inputs that must
 * stay silent. The XML tests compare the written text, read it back, and read hand-made elements
 * with parts missing or of another type.
 */
#include "filters/model/cHotTrigger.h"

#include "filters/model/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Keys = std::vector<int32_t>;

} // namespace

TEST(cHotTrigger, TestAndHasTrigger) {
    struct Case {
        const char* what;
        Keys keys;
        bool requireBoth;
        int corner; // the one corner flag set, 0 for none
        bool hasTrigger;
        // Pairs of a corner code and the held keys, passed to Test as they are.
        std::vector<std::pair<int32_t, Keys>> firing;
        std::vector<std::pair<int32_t, Keys>> silent;
        Keys alone; // the keys that fire without a corner
    } cases[] = {
        {"new", {}, false, 0, false, {}, {{0, {}}, {1, {}}, {4, {0}}}, {}},
        {"keys",
         {55, 0},
         false,
         0,
         true,
         {{0, {0, 55}}, {3, {0, 55}}},
         {{0, {0}}, {0, {0, 55, 56}}, {0, {55, 0}}},
         {0, 55}},
        {"corner",
         {},
         false,
         1,
         true,
         {{1, {}}, {1, {9}}},
         {{2, {}}, {0, {0}}, {5, {}}, {-1, {}}},
         {}},
        {"both", {0, 55}, true, 2, true, {{2, {0, 55}}}, {{0, {0, 55}}, {2, {}}, {1, {0, 55}}}, {}},
        {"both without corner", {0}, true, 0, false, {}, {{1, {0}}, {0, {0}}}, {}},
        {"both without keys", {}, true, 4, false, {}, {{4, {}}}, {}},
    };
    // The keys case is given as {55, 0} but fires for {0, 55}, which shows the sorting. A subset,
    // a superset and the unsorted order all stay silent.
    for (const auto& c : cases) {
        cHotTrigger trigger;
        trigger.SetHotKeys(c.keys);
        trigger.SetRequireBoth(c.requireBoth);
        // At most one flag is set per case. In the corner case, codes 2, 0, 5 and -1 must not fire
        // a trigger that has only the top left corner.
        trigger.SetTopLeft(c.corner == 1);
        trigger.SetTopRight(c.corner == 2);
        trigger.SetBottomLeft(c.corner == 3);
        trigger.SetBottomRight(c.corner == 4);
        EXPECT_EQ(trigger.HasTrigger(), c.hasTrigger) << c.what;
        EXPECT_EQ(trigger.KeysAlone(), c.alone) << c.what;
        for (const auto& [corner, keys] : c.firing)
            EXPECT_TRUE(trigger.Test(corner, keys)) << c.what << " corner " << corner;
        for (const auto& [corner, keys] : c.silent)
            EXPECT_FALSE(trigger.Test(corner, keys)) << c.what << " corner " << corner;
    }
}

TEST(cHotTrigger, KeysAreSortedAndCopiedNotShared) {
    cHotTrigger trigger;
    // The real number is cut to 3, the text is dropped, and the rest is sorted into 0, 3, 55.
    trigger.SetHotKeys(VariantList{int32_t(55), 3.9, "text", int32_t(0)});
    EXPECT_EQ(trigger.GetHotKeys(), (Keys{0, 3, 55}));
    VariantList values{"a", "b"};
    // The list starts with two entries to show that the getter appends and does not clear.
    trigger.GetHotKeys(values);
    EXPECT_EQ(values, (VariantList{"a", "b", int32_t(0), int32_t(3), int32_t(55)}));

    trigger.SetTopRight(true);
    const auto clone = trigger.Clone();
    // Replacing the keys of the source after cloning would show up in the clone if the two shared
    // them.
    trigger.SetHotKeys(VariantList{int32_t(9)});
    EXPECT_EQ(clone->GetHotKeys(), (Keys{0, 3, 55}));
    EXPECT_TRUE(clone->GetTopRight());
}

TEST(cHotTrigger, XmlRoundTripAndForms) {
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(Keys{55, 0});
    trigger->SetBottomLeft(true);
    trigger->SetRequireBoth(true);
    const std::string text = WriteValue(trigger);
    // The expected text fixes the element order, with the keys ahead of the flags. The count
    // attribute is 1 for two items, the index of the last one, as they are numbered from item0.
    EXPECT_NE(
        text.find(
            R"(<value type="hot trigger" version="1"><hotkeys type="list" version="1" count="1">)"
            R"(<item0 type="integer" version="1">0</item0><item1 type="integer" version="1">55</item1></hotkeys>)"
            R"(<requireboth type="boolean" version="1">true</requireboth>)"
            R"(<topleft type="boolean" version="1">false</topleft>)"),
        std::string::npos)
        << text;
    // Only the bottom left corner was set, so the other three flags must come back false.
    const auto back = RoundTrip(trigger).ObjectAs<cHotTrigger>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetHotKeys(), (Keys{0, 55}));
    EXPECT_TRUE(back->GetRequireBoth());
    EXPECT_TRUE(back->GetBottomLeft());
    EXPECT_FALSE(back->GetTopLeft() || back->GetTopRight() || back->GetBottomRight());
}

// The list items are named a and b and carry no count, yet both keys are read and then sorted. The
// topleft element is not of boolean type, so the flag keeps its default, while TRUE in capitals is
// accepted for bottomright.
TEST(cHotTrigger, ReadingKeepsDefaultsForMissingOrMistypedValues) {
    const auto back =
        ReadValue(
            R"(<root><value type="hot trigger">)"
            R"(<hotkeys type="list"><a type="integer">55</a><b type="integer">0</b></hotkeys>)"
            R"(<topleft type="base64string">dHJ1ZQ==</topleft>)"
            R"(<bottomright type="boolean">TRUE</bottomright></value></root>)")
            .ObjectAs<cHotTrigger>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetHotKeys(), (Keys{0, 55}));
    EXPECT_FALSE(back->GetTopLeft());
    EXPECT_TRUE(back->GetBottomRight());
    // An element without children still gives a trigger, one with no keys.
    EXPECT_TRUE(ReadValue(R"(<root><value type="hot trigger"/></root>)")
                    .ObjectAs<cHotTrigger>()
                    ->GetHotKeys()
                    .empty());
}

// The name is matched in any letter case, two calls give two separate objects, and a name that
// belongs to another type gives Nil.
TEST(cHotTrigger, FactoryAnswersOnlyItsOwnType) {
    cHotTrigger factory;
    const auto made = factory.CreateInstance("Hot Trigger").ObjectAs<cHotTrigger>();
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->HasTrigger());
    EXPECT_NE(made, factory.CreateInstance("hot trigger").ObjectAs<cHotTrigger>());
    EXPECT_TRUE(factory.CreateInstance("symbol mask").IsNil());
}
