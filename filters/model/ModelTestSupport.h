// Shared by the filter tests: a factory registry holding the model's factories, round trips
// through the XML text, pattern parts and patterns made in one call, progress reporters to watch,
// a controller that stops a run and a filter library of the test's own filters.
#pragma once

#include "common/CaseFold.h"
#include "core/interfaces/iFilterController.h"
#include "core/interfaces/iProgressReporter.h"
#include "core/text/TextTestSupport.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelFactories.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cTextPattern.h"
#include "filters/model/iFilterLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Shows a value in test failures by its written form.
inline void PrintTo(const Variant& value, std::ostream* out);

inline FactoryRegistry& TestFactories() {
    static FactoryRegistry registry = [] {
        FactoryRegistry made;
        RegisterModelFactories(made);
        return made;
    }();
    return registry;
}

// Writes one value under "value" and answers the document's text.
inline std::string WriteValue(const Variant& value) {
    XmlStreamer writer({}, &TestFactories());
    writer.AppendData(writer.GetRoot(), "value", value);
    return writer.ToString();
}

// Reads the value "value" back from a document's text.
inline Variant ReadValue(const std::string& text) {
    XmlStreamer reader(text, &TestFactories());
    return reader.GetData(reader.GetRoot(), "value");
}

// Writes the value, reads it back and checks that writing what came back gives the same text,
// byte for byte; answers what was read.
inline Variant RoundTrip(const Variant& value) {
    const std::string first = WriteValue(value);
    Variant back = ReadValue(first);
    EXPECT_EQ(WriteValue(back), first);
    return back;
}

inline void PrintTo(const Variant& value, std::ostream* out) {
    *out << WriteValue(value);
}

// The text of a stored-format fixture: testdata/stored/<file> beside the tests that use it.
inline std::string StoredFixture(const std::string& file) {
    std::ifstream in(std::string(VORLANE_TESTDATA) + "/testdata/stored/" + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    return {std::istreambuf_iterator<char>(in), {}};
}

// A stored form pinned by a fixture written out by hand: it reads through the factories as one
// object of the XML type without a problem, and writing that object gives the fixture back byte
// for byte. A field that the reader skips, or that reader and writer both misname, comes back
// different, since every fixture holds values other than the defaults.
inline void ExpectStoredFormKept(const std::string& file, const std::string& type,
                                 iInstanceFactory& factories) {
    SCOPED_TRACE(file);
    const std::string stored = StoredFixture(file);
    XmlStreamer reader(stored, &factories);
    const Variant value = reader.GetData(reader.GetRoot(), "value");
    const auto object = value.ObjectAs<iXmlStreamObject>();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetXmlType(), type);
    EXPECT_TRUE(reader.GetReadProblems().empty());

    XmlStreamer writer({}, &factories);
    writer.AppendData(writer.GetRoot(), "value", value);
    EXPECT_EQ(writer.ToString(), stored);
}

inline std::shared_ptr<cPatternPart> MakePart(const std::string& table, int32_t min, int32_t max,
                                              bool match) {
    auto made = std::make_shared<cPatternPart>();
    made->Build(table, min, max, match);
    return made;
}

class MockReporter : public iProgressReporter {
public:
    MOCK_METHOD(void, ProgressSetup, (int32_t, int32_t, const std::string&), (override));
    MOCK_METHOD(void, ProgressClear, (), (override));
    MOCK_METHOD(void, ProgressStep, (int32_t, const std::string&), (override));
    MOCK_METHOD(void, ProgressStep, (int32_t), (override));
    MOCK_METHOD(void, ProgressStep, (), (override));
};

struct Part {
    std::string table;
    int32_t min;
    int32_t max;
    bool match;
};

inline std::shared_ptr<cTextPattern> patternOf(std::initializer_list<Part> parts) {
    auto pattern = std::make_shared<cTextPattern>();
    cTextPattern::Parts made;
    for (const Part& part : parts)
        made.push_back(MakePart(part.table, part.min, part.max, part.match));
    pattern->SetPattern(made);
    return pattern;
}

// Answers true to the first `answers` questions and false from then on, noting each position.
class StoppingController : public iFilterController {
public:
    explicit StoppingController(int answers) : Answers(answers) {}
    bool FilterContinue(cQNFilter*, int32_t position) override {
        Positions.push_back(position);
        return ++Calls <= Answers;
    }
    bool stopped() const { return Calls > Answers; }

    std::vector<int32_t> Positions;
    int Calls = 0;

private:
    int Answers;
};

// Installs itself as the filter library while it lives and resolves names among Filters.
class FakeFilterLibrary : public iFilterLibrary {
public:
    std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone) override {
        for (const auto& filter : Filters)
            if (CaseFold::Equal(filter->GetName(), name))
                return clone ? filter->Clone() : filter;
        return nullptr;
    }
    std::string GetBuildProblem(const std::string&) override { return {}; }
    bool AddFilter(std::shared_ptr<cQNFilter> filter) override {
        Filters.push_back(std::move(filter));
        return true;
    }

    std::vector<std::shared_ptr<cQNFilter>> Filters;

private:
    const ServiceSlot<iFilterLibrary>::Scoped installed_{FilterLibrary::Slot, this};
};
