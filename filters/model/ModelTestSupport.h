// Shared by the filter tests: a factory registry holding the model's factories, round trips
// through the XML text, pattern parts made in one call and a progress reporter to watch.
#pragma once

#include "FactoryRegistry.h"
#include "ModelFactories.h"
#include "XmlStreamer.h"
#include "cPatternPart.h"
#include "iProgressReporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <ostream>
#include <string>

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
