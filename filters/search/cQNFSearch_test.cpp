/*
 * Checks how a search's name follows its strings and which type each way of copying it yields.
 */
#include "filters/model/ModelTestSupport.h"
#include "filters/search/cQNFSearch.h"
#include "filters/text/TextFilterTestSupport.h"

#include <gtest/gtest.h>

TEST(cQNFSearch, TheNameFollowsBothStrings) {
    struct Case {
        const char* find;
        const char* replace;
        const char* name;
    };
    // In turn: outer blanks go before the cut to five characters; empty strings leave only the
    // dots; a ^1 inside the find text is itself filled with the replace text; and the cut counts
    // characters, as the last find piece is five characters but seven bytes.
    const Case cases[] = {
        {"  hello world", "bye", "Replace hello... with bye..."},
        {"", "", "Replace ... with ..."},
        {"a^1b", "zz", "Replace azzb... with zz..."},
        {"\xC3\xA9t\xC3\xA9 d'or", "x", "Replace \xC3\xA9t\xC3\xA9 d... with x..."},
    };
    for (const Case& c : cases) {
        cQNFSearch search;
        search.SetFindString(c.find);
        search.SetReplaceString(c.replace);
        EXPECT_EQ(search.GetName(), c.name);
    }
}

TEST(cQNFSearch, ChoicesReadBackAndCopiesKeepTheirKind) {
    useTextFilterTypes();
    auto search = std::make_shared<cQNFSearch>();
    EXPECT_TRUE(search->GetIsCaseSensitive());
    EXPECT_FALSE(search->GetWholeWord());
    search->SetIsCaseSensitive(false);
    search->SetWholeWord(true);
    search->SetFindString("cat");
    EXPECT_FALSE(search->GetIsCaseSensitive());
    EXPECT_TRUE(search->GetWholeWord());

    EXPECT_TRUE(std::dynamic_pointer_cast<cQNFSearch>(search->Clone()));
    const auto plain = search->CloneAsSuper();
    // The cast has to fail because CloneAsSuper copies the settings into a new cQNFReplaceText;
    // the name and find text still carry over.
    EXPECT_FALSE(std::dynamic_pointer_cast<cQNFSearch>(plain));
    EXPECT_EQ(plain->GetName(), search->GetName());
    EXPECT_EQ(std::dynamic_pointer_cast<cQNFReplaceText>(plain)->GetFindString(), "cat");

    const Variant back = RoundTrip(std::shared_ptr<cQNFilter>(search));
    EXPECT_FALSE(back.ObjectAs<cQNFSearch>());
    EXPECT_TRUE(back.ObjectAs<cQNFReplaceText>());
}
