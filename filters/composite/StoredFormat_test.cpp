// The stored format of every filter type and value type, pinned by files written from the
// element tables rather than by the writer: each file is read through the factories and written
// back, and must come out byte for byte, so an element that reader and writer both misname
// fails here. A new stored type adds its file to testdata/stored and a row to kStoredForms.
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/script/ScriptFilterTypes.h"
#include "filters/text/TextFilterTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct StoredForm {
    const char* file;
    const char* type;
};

const StoredForm kStoredForms[] = {
    {"string-pair.xml", "string pair"},
    {"dictionary.xml", "primary key value list"},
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
    for (const StoredForm& form : kStoredForms)
        ExpectStoredFormKept(form.file, form.type, allTypes());
}

TEST(StoredFormat, EveryFilterTypeOfTheTableHasItsFile) {
    for (const FilterType& type : FilterTypes::All())
        EXPECT_TRUE(std::ranges::any_of(kStoredForms, [&](const StoredForm& form) {
            return form.type == std::string(type.XmlType);
        })) << type.XmlType;
}
