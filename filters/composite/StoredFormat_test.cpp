// The stored format of every filter type and value type, pinned by files written from the
// element tables rather than by the writer: each file is read through the factories and written
// back, and must come out byte for byte, so an element that reader and writer both misname
// fails here. A new stored type adds its file to testdata/stored and a row to kStoredForms.
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/iXmlStreamObject.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/script/ScriptFilterTypes.h"
#include "filters/text/TextFilterTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

struct StoredForm {
    const char* file;
    const char* type;
};

const StoredForm kStoredForms[] = {
    {"string-pair.xml", "string pair"},
    {"symbol-mask.xml", "symbol mask"},
    {"pattern-part.xml", "pattern part"},
    {"hot-trigger.xml", "hot trigger"},
    {"text-pattern.xml", "text pattern"},
    {"replace-text-filter.xml", "replace text filter"},
    {"character-table-filter.xml", "character table filter"},
    {"break-text-filter.xml", "break text filter"},
    {"insert-text-filter.xml", "insert text filter"},
    {"replace-pattern-filter.xml", "replace pattern filter"},
    {"pattern-insert-filter.xml", "pattern insert filter"},
    {"word-table-filter.xml", "word table filter"},
    {"sort-pattern-filter.xml", "sort pattern filter"},
    {"regular-expression-filter.xml", "regular expression filter"},
    {"multifilter.xml", "multifilter"},
    {"extract-data-filter.xml", "extract data filter"},
    {"basic-script-filter.xml", "basic script filter"},
};

std::string storedText(const std::string& file) {
    std::ifstream in(std::string(VORLANE_TESTDATA) + "/testdata/stored/" + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    return {std::istreambuf_iterator<char>(in), {}};
}

FactoryRegistry& allTypes() {
    static FactoryRegistry& registry = [&]() -> FactoryRegistry& {
        RegisterTextFilterTypes();
        RegisterPatternFilterTypes();
        RegisterCompositeFilterTypes();
        RegisterScriptFilterTypes();
        return TestFactories();
    }();
    return registry;
}

} // namespace

TEST(StoredFormat, EveryTypeReadsAndWritesItsFileByteForByte) {
    for (const StoredForm& form : kStoredForms) {
        SCOPED_TRACE(form.file);
        const std::string stored = storedText(form.file);
        XmlStreamer reader(stored, &allTypes());
        const Variant value = reader.GetData(reader.GetRoot(), "value");
        const auto object = value.ObjectAs<iXmlStreamObject>();
        ASSERT_TRUE(object);
        EXPECT_EQ(object->GetXmlType(), form.type);
        EXPECT_TRUE(reader.GetReadProblems().empty());

        XmlStreamer writer({}, &allTypes());
        writer.AppendData(writer.GetRoot(), "value", value);
        EXPECT_EQ(writer.ToString(), stored);
    }
}
