// For the pattern filters' tests: the tables and patterns they share, runs of the operations on a
// text, and stored round trips through the filter factory.
#pragma once

#include "core/text/TestYield.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelFactories.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cTextPattern.h"
#include "filters/pattern/PatternFilterTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// Tables the tests share; none of them has a character twice.
inline const std::string kDigits = "0123456789";
inline const std::string kBreaks = "\r\n";
inline const std::string kLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZäöüÄÖÜéèáÉ";

// One line: characters other than a line break, then the line break (CR, LF or CR LF).
inline std::shared_ptr<cTextPattern> linePattern() {
    return patternOf({{kBreaks, 1, 0, false}, {kBreaks, 1, 2, true}});
}

// What an operation that changes the text leaves.
struct Applied {
    std::string text;
    int32_t finish;
    int32_t cursor;
};

inline Applied applyTo(cQNFilter& filter, const std::string& text, int32_t start, int32_t finish,
                       int32_t cursor) {
    auto block = textBlock(text);
    cProgressReporterStub reporter;
    filter.Apply(*block, start, finish, cursor, reporter);
    return {textOf(*block), finish, cursor};
}

inline Applied applyTo(cQNFilter& filter, const std::string& text) {
    const int32_t end = int32_t(text.size());
    return applyTo(filter, text, 0, end, end);
}

// Whether result is a start of done followed by an end of original: a run stopped part-way
// changed what it processed and left the rest as it was.
inline bool processedThenUntouched(const std::string& result, const std::string& done,
                                   const std::string& original) {
    size_t prefix = 0;
    while (prefix < result.size() && prefix < done.size() && result[prefix] == done[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < result.size() && suffix < original.size() &&
           result[result.size() - 1 - suffix] == original[original.size() - 1 - suffix])
        ++suffix;
    return prefix + suffix >= result.size();
}

// Lines of a word, a number and a multi-byte character with LF, about size bytes, in no order.
inline std::string manyLines(int32_t size) {
    std::string text;
    for (uint32_t n = 7; int32_t(text.size()) < size; n = n * 1103515245u + 12345u)
        text += "line " + std::to_string(n % 1000003u) + " é\n";
    return text;
}

inline FactoryRegistry& PatternFactories() {
    static FactoryRegistry registry = [] {
        FactoryRegistry made;
        RegisterModelFactories(made);
        RegisterPatternFilterTypes();
        return made;
    }();
    return registry;
}

inline std::string writeFilter(cQNFilter& filter) {
    XmlStreamer writer({}, &PatternFactories());
    XmlNode node;
    filter.ToXmlStream(writer, writer.GetRoot(), "filter", node);
    return writer.ToString();
}

// Reads back what writeFilter wrote, made through the factory by its stored type, and checks
// that writing it again gives the same text byte for byte.
template <class Filter> std::shared_ptr<Filter> roundTrip(cQNFilter& filter) {
    const std::string written = writeFilter(filter);
    XmlStreamer reader(written, &PatternFactories());
    auto back = reader.GetData(reader.GetRoot(), "filter").ObjectAs<Filter>();
    EXPECT_TRUE(back);
    if (back) {
        EXPECT_EQ(writeFilter(*back), written);
    }
    return back;
}

// Reads a filter of the given type from the body of its element.
template <class Filter>
std::shared_ptr<Filter> readFilter(const std::string& type, const std::string& body) {
    const std::string text =
        "<root><filter type=\"" + type + "\" version=\"1\">" + body + "</filter></root>";
    XmlStreamer reader(text, &PatternFactories());
    return reader.GetData(reader.GetRoot(), "filter").ObjectAs<Filter>();
}
