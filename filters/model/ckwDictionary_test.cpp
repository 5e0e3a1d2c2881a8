/*
 * Exercises the dictionary directly and through XML: key matching and order, a round trip of many
 * kinds of value, the exact text written, merging on reading, and the type name it makes instances
 * for. The reading test feeds hand-written XML with a wrong count, missing keys and values and a
 * repeated key, which no round trip would show.
 */
#include "filters/model/ckwDictionary.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/model/cHotTrigger.h"

#include <gtest/gtest.h>

TEST(ckwDictionary, KeepsEntryOrderAndMatchesTextKeysIgnoringCase) {
    ckwDictionary dictionary;
    dictionary.SetValue("Width", int32_t(1));
    dictionary.SetValue(int32_t(7), "seven");
    // The same key in another letter case: the value changes, the count stays at 2 and Key(0)
    // keeps the first spelling.
    dictionary.SetValue("WIDTH", int32_t(2));
    ASSERT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(dictionary.Key(0), Variant("Width"));
    EXPECT_EQ(dictionary.Lookup("width"), Variant(int32_t(2)));
    // 7.0 is a float key and does not match the integer 7, so the fallback comes back.
    EXPECT_EQ(dictionary.Lookup(7.0, "none"), Variant("none"));
    EXPECT_TRUE(dictionary.Remove("wIdTh"));
    EXPECT_FALSE(dictionary.HasKey("Width"));
}

TEST(ckwDictionary, EveryKindOfValueRoundTrips) {
    auto dictionary = std::make_shared<ckwDictionary>();
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetTopLeft(true);
    auto nested = std::make_shared<ckwDictionary>();
    nested->SetValue("inner", true);
    // Two seconds before midnight on a leap day, where a small shift would change the date.
    const QDateTime date(QDate(2020, 2, 29), QTime(23, 59, 58));
    const std::pair<const char*, Variant> entries[] = {
        {"integer", int32_t(-3)}, {"float", 0.75},
        {"date", date},           {"text", "a\nb"},
        {"flag", true},           {"colour", Rgb{255, 128, 0}},
        {"nothing", Nil{}},       {"trigger", trigger},
        {"nested", nested},       {"list", VariantList{int32_t(1), "x"}},
    };
    for (const auto& [key, value] : entries)
        dictionary->SetValue(key, value);

    const auto back = RoundTrip(dictionary).ObjectAs<ckwDictionary>();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Count(), std::size(entries));
    for (size_t i = 0; i < std::size(entries); ++i)
        EXPECT_EQ(back->Key(i), Variant(entries[i].first));
    for (const auto& [key, value] : entries) {
        // Objects are read back as new instances, so the trigger and the nested dictionary are
        // checked by their content below.
        if (!value.Is<ObjectRef>()) {
            EXPECT_EQ(back->Lookup(key), value) << key;
        }
    }
    EXPECT_TRUE(back->Lookup("trigger").ObjectAs<cHotTrigger>()->GetTopLeft());
    EXPECT_EQ(back->Lookup("nested").ObjectAs<ckwDictionary>()->Lookup("inner"), Variant(true));
}

TEST(ckwDictionary, WritesCountAndItemsOfKeyAndValue) {
    EXPECT_NE(WriteValue(std::make_shared<ckwDictionary>())
                  .find(R"(<value type="primary key value list" version="1" count="-1"/>)"),
              std::string::npos);
    auto dictionary = std::make_shared<ckwDictionary>();
    dictionary->SetValue(int32_t(1), int32_t(2));
    // One entry has the highest index 0, hence count 0 with item0.
    EXPECT_NE(WriteValue(dictionary).find(R"(count="0"><item0><key type="integer" version="1">1<)"),
              std::string::npos);
}

TEST(ckwDictionary, ReadingAddsToWhatIsThereAndSkipsItemsWithoutKey) {
    XmlStreamer streamer(
        R"(<root><d type="primary key value list" count="99">)"
        R"(<item0><key type="integer">1</key><value type="integer">10</value></item0>)"
        R"(<item1><value type="integer">20</value></item1>)"
        R"(<item2><key type="unknown"/><value type="integer">30</value></item2>)"
        R"(<item3><key type="integer">4</key></item3>)"
        R"(<item4><key type="integer">1</key><value type="integer">11</value></item4>)"
        R"(</d></root>)",
        &TestFactories());
    ckwDictionary dictionary;
    dictionary.SetValue("kept", true);
    ASSERT_TRUE(streamer.GetData(streamer.GetRoot(), "d", dictionary));
    // Left are "kept", 1 and 4: item1 has no key, the unknown type in item2 gives a nil key, and
    // item4 repeats key 1 and overwrites 10 with 11.
    EXPECT_EQ(dictionary.Count(), 3u);
    EXPECT_EQ(dictionary.Lookup("kept"), Variant(true));
    EXPECT_EQ(dictionary.Lookup(int32_t(1)), Variant(int32_t(11)));
    EXPECT_TRUE(dictionary.HasKey(int32_t(4)));
    // item3 stored key 4 with a nil value, and a stored nil wins over the fallback.
    EXPECT_TRUE(dictionary.Lookup(int32_t(4), "absent").IsNil());
}

TEST(ckwDictionary, FactoryAnswersOnlyItsOwnType) {
    ckwDictionary factory;
    EXPECT_TRUE(factory.CreateInstance("PRIMARY KEY VALUE LIST").ObjectAs<ckwDictionary>());
    EXPECT_TRUE(factory.CreateInstance("text pattern").IsNil());
}
