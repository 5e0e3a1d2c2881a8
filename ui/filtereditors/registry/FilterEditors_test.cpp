// Every filter type of the table opens its own editor window, the search filter included; no
// editor is bound to an id the table does not hold.
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/model/FilterTypes.h"
#include "filters/model/cFilterFactory.h"
#include "filters/search/cQNFSearch.h"

#include <set>

namespace {

class FilterEditorsTest : public EditorTest {
protected:
    FilterEditorsTest() : EditorTest(FilterEditors::Makers()) {}

    // The class of the window the filter's UserEdit opens, cancelled at once.
    std::string EditorClassOf(cQNFilter& filter) {
        std::string shown;
        const bool saved = Edit(filter, [&](QWidget* window) {
            shown = window->metaObject()->className();
            clickButton(window, QStringLiteral("Cancel"));
        });
        EXPECT_FALSE(saved);
        return shown;
    }
};

} // namespace

TEST_F(FilterEditorsTest, EveryTypeOfTheTableOpensItsOwnEditor) {
    std::set<int32_t> tableIds;
    for (const FilterType& type : FilterTypes::All()) {
        SCOPED_TRACE(type.UserType);
        tableIds.insert(type.TypeId);
        const auto filter = cFilterFactory::NewFilterByType(type.TypeId);
        ASSERT_NE(filter, nullptr);
        // cQNFBreakText is edited by cBreakTextEditor.
        const std::string editor = "c" + std::string(type.ClassName).substr(4) + "Editor";
        EXPECT_EQ(EditorClassOf(*filter), editor);
    }
    std::set<int32_t> editorIds;
    for (const auto& [id, maker] : FilterEditors::Makers().Filters)
        editorIds.insert(id);
    EXPECT_EQ(editorIds, tableIds);
}

TEST_F(FilterEditorsTest, TheSearchFilterOpensTheEditorOfItsStoredType) {
    cQNFSearch search;
    EXPECT_EQ(EditorClassOf(search), "cReplaceTextEditor");
}
