// The generated text all benchmarks share: 100 MB of UTF-8 words and lines, made once.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Mostly ASCII words with about one multi-byte character in ten words, LF line breaks.
const std::string& generatedText();

// The distinct words of a text split at blanks and line feeds.
std::set<std::string> wordsOf(const std::string& text);

// A word table of count entries (find, replacement) for the generated text: every word of the
// text, spread through the table with shorter and longer replacements by turns, and random words
// that begin no word of the text (a word table matches prefixes).
std::vector<std::pair<std::string, std::string>> wordTableEntries(int count);

} // namespace bench
