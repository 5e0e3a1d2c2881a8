// Shared by the text filter tests: buffers made from strings and XML round trips through
// factories that know the text filter types.
#pragma once

#include "core/text/TestYield.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cQNFilter.h"
#include "filters/text/TextFilterTypes.h"

#include <memory>
#include <string>

// Makes the factories of the XML helpers know the text filter types.
inline void useTextFilterTypes() {
    static const bool registered = (RegisterTextFilterTypes(), true);
    (void)registered;
}

// A filter of type T written to XML and read back through the factories; the second writing
// must match the first byte for byte.
template <class T> std::shared_ptr<T> xmlRoundTrip(const std::shared_ptr<T>& filter) {
    useTextFilterTypes();
    return RoundTrip(filter).template ObjectAs<T>();
}

// A large text of lines in three line-break styles, with multi-byte characters in every line.
inline std::string largeText(int lines) {
    std::string text;
    const char* const breaks[] = {"\n", "\r", "\r\n"};
    for (int i = 0; i < lines; ++i)
        text += "the caf\xC3\xA9 cat sat on a mat " + std::to_string(i) + breaks[i % 3];
    return text;
}
