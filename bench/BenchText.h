// The generated text all benchmarks share: 100 MB of UTF-8 words and lines, made once.
#pragma once

#include <string>

namespace bench {

// Mostly ASCII words with about one multi-byte character in ten words, LF line breaks.
const std::string& generatedText();

} // namespace bench
