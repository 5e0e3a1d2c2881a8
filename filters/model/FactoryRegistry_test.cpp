/*
 * Checks how stored type names become objects, first through a registry filled with small fake
 * factories, then through the model's real factories, and last through the filter factory alone.
 * The fakes count the times they are asked, which shows that a lookup ends at the first answer.
 * Each registry here is a local one, so the application's own is left alone.
 */
#include "filters/model/FactoryRegistry.h"

#include "filters/model/ModelFactories.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cStringPair.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"
#include "filters/model/ckwDictionary.h"

#include <gtest/gtest.h>

namespace {

// Answers one name with a text saying who made it, and counts the questions.
class NamedFactory : public iInstanceFactory {
public:
    NamedFactory(std::string name, std::string answer) : name_(name), answer_(answer) {}
    Variant CreateInstance(const std::string& typeName) override {
        ++asked;
        // An empty Variant is nil, which makes the registry go on to the next factory.
        return typeName == name_ ? Variant(answer_) : Variant();
    }
    int asked = 0;

private:
    std::string name_, answer_;
};

class ProbeFilter : public cQNFilter {
public:
    std::string GetXmlType() const override { return "probe filter"; }
};

} // namespace

TEST(FactoryRegistry, FirstRegisteredAnswerWins) {
    FactoryRegistry registry;
    EXPECT_TRUE(registry.CreateInstance("x").IsNil());
    auto first = std::make_shared<NamedFactory>("x", "first");
    auto second = std::make_shared<NamedFactory>("x", "second");
    auto other = std::make_shared<NamedFactory>("y", "other");
    registry.RegisterFactory(first);
    registry.RegisterFactory(second);
    // Registering the same object again must neither add a second entry nor move it behind the
    // others.
    registry.RegisterFactory(first);
    registry.RegisterFactory(other);
    EXPECT_EQ(registry.CreateInstance("x"), Variant("first"));
    EXPECT_EQ(second->asked, 0);
    EXPECT_EQ(registry.CreateInstance("y"), Variant("other"));
    // It was asked once for "x", which it answered, and once for "y", which it passed on; a double
    // entry would have been asked twice for "y" and made this 3.
    EXPECT_EQ(first->asked, 2); // registered once, asked once per question

    // This object answers "x" too but is a different one, so removing it must leave both
    // registered factories in place.
    registry.UnregisterFactory(std::make_shared<NamedFactory>("x", "never registered"));
    registry.UnregisterFactory(first);
    EXPECT_EQ(registry.CreateInstance("x"), Variant("second"));
    EXPECT_TRUE(registry.CreateInstance("none").IsNil());
}

TEST(FactoryRegistry, ModelFactoriesMakeEveryModelType) {
    FactoryRegistry registry;
    RegisterModelFactories(registry);
    // The names are given in mixed, upper and lower case on purpose, since the lookup has to
    // ignore case.
    EXPECT_TRUE(registry.CreateInstance("Pattern Part").ObjectAs<cPatternPart>());
    EXPECT_TRUE(registry.CreateInstance("SYMBOL MASK").ObjectAs<cSymbolMask>());
    EXPECT_TRUE(registry.CreateInstance("text pattern").ObjectAs<cTextPattern>());
    EXPECT_TRUE(registry.CreateInstance("primary key value list").ObjectAs<ckwDictionary>());
    EXPECT_TRUE(registry.CreateInstance("hot trigger").ObjectAs<cHotTrigger>());
    EXPECT_TRUE(registry.CreateInstance("string pair").ObjectAs<cStringPair>());
    EXPECT_TRUE(registry.CreateInstance("invalidtype").IsNil());
    EXPECT_TRUE(registry.CreateInstance("vorlane print layout").IsNil());
}

TEST(cFilterFactory, FilterTypesAddThemselvesByName) {
    cFilterFactory factory;
    EXPECT_TRUE(factory.CreateInstance("probe filter").IsNil());
    // The registration is made through the class, not through the factory object, yet the factory
    // created before it must know the new type.
    cFilterFactory::RegisterFilterType("Probe Filter",
                                       [] { return std::make_shared<ProbeFilter>(); });
    const auto made = factory.CreateInstance("PROBE FILTER").ObjectAs<ProbeFilter>();
    ASSERT_TRUE(made);
    // The first object is still held by made, so a different pointer proves that each call makes a
    // new filter.
    EXPECT_NE(made, factory.CreateInstance("probe filter").ObjectAs<ProbeFilter>());
    EXPECT_TRUE(factory.CreateInstance("string pair").IsNil());
}
