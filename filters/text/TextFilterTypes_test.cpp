/*
 * Checks the registered text filter types from two sides: the factory makes the right class for an
 * XML type name, and copying between different classes throws. The factory test registers the
 * types first; the copy test builds its filters directly and needs no factory.
 */
#include "filters/text/TextFilterTypes.h"

#include "filters/model/cFilterFactory.h"
#include "filters/text/TextFilterTestSupport.h"
#include "filters/text/cQNFBreakText.h"
#include "filters/text/cQNFCharacterTable.h"
#include "filters/text/cQNFInsertText.h"
#include "filters/text/cQNFReplaceText.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// CopyTo is protected in the filters; the using declaration makes it public so that a test can
// call it directly.
template <class Filter> class Exposed : public Filter {
public:
    using Filter::CopyTo;
};

// Copying into a filter of another type copies the common fields and then refuses.
template <class Filter, class Other> void expectCopyRefused() {
    Exposed<Filter> source;
    source.SetName("Source");
    Other target;
    EXPECT_THROW(source.CopyTo(target), RuntimeException) << source.GetUserType();
    EXPECT_EQ(target.GetName(), "Source");
}

} // namespace

TEST(TextFilterTypes, TheFactoryMakesEveryTypeByItsXmlName) {
    useTextFilterTypes();
    cFilterFactory factory;
    // The spellings differ in case from what GetXmlType returns, so the lookup has to ignore case.
    const std::pair<const char*, const char*> cases[] = {
        {"replace text filter", "Replace Text"},
        {"CHARACTER TABLE FILTER", "Symbol Table"},
        {"Break Text Filter", "Break Text"},
        {"insert text filter", "Insert Text"},
    };
    for (const auto& [xmlType, userType] : cases) {
        const auto filter = factory.CreateInstance(xmlType).ObjectAs<cQNFilter>();
        ASSERT_TRUE(filter) << xmlType;
        EXPECT_EQ(filter->GetUserType(), userType);
    }
}

// The four pairs form a ring: each type is once the source and once the target.
TEST(TextFilterTypes, CopyToRefusesAFilterOfAnotherType) {
    expectCopyRefused<cQNFReplaceText, cQNFBreakText>();
    expectCopyRefused<cQNFCharacterTable, cQNFReplaceText>();
    expectCopyRefused<cQNFBreakText, cQNFInsertText>();
    expectCopyRefused<cQNFInsertText, cQNFCharacterTable>();
}
