// Shared by the tests of the stored values: a registry with the model's factories and the
// application's value factories, and a round trip through the XML text.
#pragma once

#include "app/values/cFontStyle.h"
#include "app/values/cPrintLayout.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelFactories.h"
#include "filters/model/XmlStreamer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline FactoryRegistry& ValueFactories() {
    static FactoryRegistry registry = [] {
        FactoryRegistry made;
        RegisterModelFactories(made);
        made.RegisterFactory(std::make_shared<cFontStyle>());
        made.RegisterFactory(std::make_shared<cPrintLayout>());
        return made;
    }();
    return registry;
}

// Writes the value under "value", reads it back and checks that writing what came back gives
// the same text; answers what was read.
inline Variant ValueRoundTrip(const Variant& value) {
    const auto write = [](const Variant& written) {
        XmlStreamer writer({}, &ValueFactories());
        writer.AppendData(writer.GetRoot(), "value", written);
        return writer.ToString();
    };
    const std::string first = write(value);
    XmlStreamer reader(first, &ValueFactories());
    Variant back = reader.GetData(reader.GetRoot(), "value");
    EXPECT_EQ(write(back), first);
    return back;
}

// Reads the element "s" of the text into target.
inline void ReadElement(iXmlStreamObject& target, const std::string& text) {
    XmlStreamer reader(text, &ValueFactories());
    target.FromXmlStream(reader, reader.FindNode(reader.GetRoot(), "s"));
}
