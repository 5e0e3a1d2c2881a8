/*
 * Tries the stored-field table on a sample type with plain values, texts, objects and a field that
 * has a setter. One helper writes a sample to XML and another reads a sample from a string of
 * child elements, both using the same value element, so what a test writes can be fed back to the
 * reader. The tests check copying, the order of writing, and reading of whole, missing and
 * mistyped elements.
 */
#include "filters/model/StoredFields.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/model/cStringPair.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

std::shared_ptr<cStringPair> pair(const std::string& find, const std::string& replace) {
    auto made = std::make_shared<cStringPair>();
    made->Setup(find, replace);
    return made;
}

// A stored type of every kind of row.
struct Sample {
    std::string Text = "text";
    int32_t Number = 1;
    double Real = 0.5;
    bool Flag = false;
    std::string Kept = "kept";
    std::shared_ptr<cStringPair> Pair = pair("a", "b");
    std::shared_ptr<cStringPair> WhenSet = pair("c", "d");
    // Starts null, so the writing test sees it as nil and the mistyped read can show that nothing
    // was put in.
    std::shared_ptr<cStringPair> ByFactory;
    std::string Upper;
    // Changes the text on its way in, so a result in capitals proves that the setter ran and a
    // result as given proves that it did not.
    void SetUpper(std::string text) {
        for (char& c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        Upper = std::move(text);
    }

    // The order of these rows is the order in which the elements are written, and the writing test
    // repeats it, so a row moved here must move there too.
    static auto storedFields() {
        using StoredFields::Field;
        return StoredFields::Table{
            Field{"text", &Sample::Text},
            Field{"number", &Sample::Number},
            Field{"real", &Sample::Real},
            Field{"flag", &Sample::Flag},
            Field{"kept", &Sample::Kept, StoredFields::kNotCopied},
            Field{"pair", &Sample::Pair},
            Field{"whenset", &Sample::WhenSet, StoredFields::kCopiedWhenSet},
            Field{"byfactory", &Sample::ByFactory, StoredFields::kReadByFactory},
            Field{"upper", &Sample::Upper, StoredFields::kUsual, &Sample::SetUpper},
        };
    }
};

std::string written(const Sample& sample) {
    XmlStreamer writer({}, &TestFactories());
    XmlNode node = writer.AppendNode(writer.GetRoot(), "value", "sample", 1);
    Sample::storedFields().Write(writer, node, sample);
    return writer.ToString();
}

// Fields that the children don't name keep the values of the sample passed in, which by default is
// a fresh one.
Sample read(const std::string& children, Sample sample = {}) {
    XmlStreamer reader("<root><value type=\"sample\" version=\"1\">" + children + "</value></root>",
                       &TestFactories());
    Sample::storedFields().Read(reader, reader.FindNode(reader.GetRoot(), "value"), sample);
    return sample;
}

} // namespace

TEST(StoredFields, CopiesValuesAndClonesObjectsExceptWhereTheRowSaysOtherwise) {
    Sample from;
    from.Text = "new";
    from.Number = 7;
    from.Real = 2.25;
    from.Flag = true;
    from.Kept = "source's";
    from.ByFactory = pair("e", "f");
    from.Upper = "as is";
    Sample to;
    Sample::storedFields().Copy(from, to);
    EXPECT_EQ(to.Text, "new");
    EXPECT_EQ(to.Number, 7);
    EXPECT_EQ(to.Real, 2.25);
    EXPECT_TRUE(to.Flag);
    EXPECT_EQ(to.Kept, "kept");
    EXPECT_EQ(to.Upper, "as is") << "copies assign; only reading goes through the setter";
    for (const auto& [copied, source] :
         {std::pair{to.Pair, from.Pair}, std::pair{to.WhenSet, from.WhenSet},
          std::pair{to.ByFactory, from.ByFactory}}) {
        ASSERT_TRUE(copied);
        EXPECT_NE(copied, source) << "a clone, not the object itself";
        EXPECT_TRUE(copied->IsEqualTo(source));
    }

    // By this second copy the target already holds clones from the first, so an empty Pair shows
    // that null was copied over an object.
    from.Pair = nullptr;
    from.WhenSet = nullptr;
    Sample::storedFields().Copy(from, to);
    EXPECT_FALSE(to.Pair);
    ASSERT_TRUE(to.WhenSet) << "a source without the object leaves the target's own";
    EXPECT_EQ(to.WhenSet->GetFind(), "c");
}

TEST(StoredFields, WritesEveryRowInTheTablesOrder) {
    Sample sample;
    sample.Upper = "u";
    const std::string text = written(sample);
    // Each search starts where the last name was found, so an element written too early is missed
    // and fails the test.
    size_t at = 0;
    for (const char* name :
         {"<text type=\"base64string\"", "<number type=\"integer\"", "<real type=\"float\"",
          "<flag type=\"boolean\"", "<kept type=\"base64string\"", "<pair type=\"string pair\"",
          "<whenset type=\"string pair\"", "<byfactory type=\"nil\"",
          "<upper type=\"base64string\""}) {
        const size_t found = text.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " in " << text;
        at = found;
    }
}

TEST(StoredFields, ReadsWhatWasWrittenAndKeepsFieldsWhoseElementIsMissingOrMistyped) {
    Sample source;
    source.Text = "t";
    source.Number = -3;
    source.Real = 8.5;
    source.Flag = true;
    source.Kept = "k";
    source.Pair = pair("x", "y");
    source.ByFactory = pair("p", "q");
    source.Upper = "mixed Case";
    const std::string text = written(source);
    // Cuts out the child elements alone, since read() puts its own root and value elements around
    // them.
    const std::string children =
        text.substr(text.find("<text"), text.find("</value></root>") - text.find("<text"));
    const Sample back = read(children);
    EXPECT_EQ(back.Text, "t");
    EXPECT_EQ(back.Number, -3);
    EXPECT_EQ(back.Real, 8.5);
    EXPECT_TRUE(back.Flag);
    EXPECT_EQ(back.Kept, "k") << "left out of copies, not of the stored form";
    EXPECT_TRUE(back.Pair->IsEqualTo(source.Pair));
    ASSERT_TRUE(back.ByFactory);
    EXPECT_TRUE(back.ByFactory->IsEqualTo(source.ByFactory));
    EXPECT_EQ(back.Upper, "MIXED CASE") << "read through the setter";

    // No number is converted to fit: the float 2.0 leaves Number at 1, the integer 4 leaves Real
    // at 0.5 and the integer 1 leaves Flag false. The text element is missing altogether. Both
    // object rows get an element of another type, so Pair keeps its own object and ByFactory stays
    // null.
    const Sample kept = read("<number type=\"float\" version=\"1\">2.0</number>"
                             "<real type=\"integer\" version=\"1\">4</real>"
                             "<flag type=\"integer\" version=\"1\">1</flag>"
                             "<pair type=\"hot trigger\" version=\"1\"/>"
                             "<byfactory type=\"hot trigger\" version=\"1\"/>");
    const Sample defaults;
    EXPECT_EQ(kept.Text, defaults.Text);
    EXPECT_EQ(kept.Number, defaults.Number);
    EXPECT_EQ(kept.Real, defaults.Real);
    EXPECT_EQ(kept.Flag, defaults.Flag);
    EXPECT_TRUE(kept.Pair->IsEqualTo(defaults.Pair));
    EXPECT_FALSE(kept.ByFactory);
}
