// The filter type table: one row per type, found by its id and by its stored name.
#include "filters/model/FilterTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(FilterTypes, EachRowIsFoundByItsIdAndItsStoredNameInAnyCase) {
    std::set<int32_t> ids;
    std::set<std::string> names;
    for (const FilterType& type : FilterTypes::All()) {
        SCOPED_TRACE(type.ClassName);
        EXPECT_TRUE(ids.insert(type.TypeId).second) << "id given twice";
        EXPECT_TRUE(names.insert(type.XmlType).second) << "stored name given twice";
        EXPECT_NE(std::string(type.Help), "");
        // Compares addresses, not contents: a lookup must answer the very row in the table, not a
        // copy.
        EXPECT_EQ(FilterTypes::ById(type.TypeId), &type);
        EXPECT_EQ(FilterTypes::ByXmlType(type.XmlType), &type);
        std::string upper = type.XmlType;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FilterTypes::ByXmlType(upper), &type);
    }
    // Adding a type or renumbering one fails here until the set is changed to match.
    EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << "the ids are those new filters have always been made by";
    // 0 and 13 lie just outside the ids in use, 1 to 12.
    for (const int32_t id : {0, -1, 13})
        EXPECT_EQ(FilterTypes::ById(id), nullptr) << id;
    // "replace text" is only the start of the stored name "replace text filter", so it must not
    // match.
    for (const char* name : {"", "test filter", "replace text"})
        EXPECT_EQ(FilterTypes::ByXmlType(name), nullptr) << name;
}

TEST(FilterTypes, TheRowsAreInTheOrderTheUserSeesThemByName) {
    const auto types = FilterTypes::All();
    // Compares each row with the one before it; the strict less-than also refuses two equal names.
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_LT(std::string(types[i - 1].UserType), std::string(types[i].UserType));
}
