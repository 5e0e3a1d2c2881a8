// One named text encoding: the table name the program knows it by and the ICU converter that
// serves it (ICU's own or one of the program's tables). Two encodings are the same when one
// converter serves both ("ISOLatin1" and "ISO-8859-1"); an encoding that no converter on this
// system serves is only itself.
#pragma once

#include <string>

struct TextEncoding {
    std::string Name;
    // ICU's canonical converter name, or the name of the program's table (ProgramConverters);
    // empty when this system has no converter for it.
    std::string Converter;

    bool IsUtf8() const { return Converter == "UTF-8"; }

    friend bool operator==(const TextEncoding& a, const TextEncoding& b) {
        if (a.Converter.empty() || b.Converter.empty())
            return a.Converter == b.Converter && a.Name == b.Name;
        return a.Converter == b.Converter;
    }
};
