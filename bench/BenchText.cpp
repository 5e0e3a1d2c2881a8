/*
 * Produces repeatable input for the benchmarks: a text drawn from twenty fixed words, and a word
 * table made to fit it. Both use fixed seeds, so every run measures the same data. The table takes
 * its real words from the start of the text through wordsOf() and fills the other places with
 * random words that cannot match there.
 */
#include "bench/BenchText.h"

#include <cstdint>
#include <random>

namespace bench {

const std::string& generatedText() {
    static const std::string text = [] {
        constexpr size_t kSize = 100u * 1000u * 1000u;
        static const char* const kWords[] = {"alpha",  "beta", "gamma", "délta", "epsilon",
                                             "zeta",   "eta",  "théta", "iota",  "kappa",
                                             "lambda", "mu",   "nü",    "xi",    "omicron",
                                             "pi",     "rho",  "sigma", "tau",   "ÿpsilon"};
        std::string s;
        // The last word and its separator may run past kSize by a few bytes; the spare room avoids
        // a reallocation of the whole text.
        s.reserve(kSize + 64);
        uint32_t seed = 12345;
        int column = 0;
        while (s.size() < kSize) {
            // Unsigned arithmetic wraps by definition. The word is picked from the upper bits, as
            // the low bits of such a generator repeat after short cycles.
            seed = seed * 1103515245u + 12345u;
            const char* word = kWords[(seed >> 16) % 20];
            s += word;
            // Each word counts as 8 columns whatever its length, so a line ends after nine words:
            // 8 * 8 = 64 does not pass the limit, 72 does.
            column += 8;
            if (column > 64) {
                s += '\n';
                column = 0;
            } else {
                s += ' ';
            }
        }
        return s;
    }();
    return text;
}

std::set<std::string> wordsOf(const std::string& text) {
    std::set<std::string> words;
    for (size_t p = 0; p < text.size();) {
        const size_t end = text.find_first_of(" \n", p);
        const size_t stop = end == std::string::npos ? text.size() : end;
        // Separators in a row give an empty piece, which is skipped.
        if (stop > p)
            words.insert(text.substr(p, stop - p));
        p = stop + 1;
    }
    return words;
}

namespace {

bool beginsAnyOf(const std::string& candidate, const std::set<std::string>& words) {
    for (const std::string& word : words)
        if (word.compare(0, candidate.size(), candidate) == 0)
            return true;
    return false;
}

} // namespace

std::vector<std::pair<std::string, std::string>> wordTableEntries(int count) {
    // Cut at a line end: a word cut in two would become an entry of its own.
    const std::string& text = generatedText();
    const std::set<std::string> textWords = wordsOf(text.substr(0, text.rfind('\n', 1'000'000)));
    std::vector<std::pair<std::string, std::string>> entries;
    std::mt19937 random(42);
    auto textWord = textWords.begin();
    // Needs a count of at least the number of distinct words, or the spacing is 0 and the modulo
    // below divides by zero. With 20 words and a count of 1000, text words land at 0, 50, 100 up
    // to 950.
    const int spacing = count / int(textWords.size());
    for (int i = 0; i < count; ++i) {
        if (i % spacing == 0 && textWord != textWords.end()) {
            // Upper case never matches an entry, so replaced words are never replaced again.
            const bool longer = std::distance(textWords.begin(), textWord) % 2 == 0;
            std::string replacement = longer ? "WORD-" : "W";
            replacement += std::to_string(i);
            if (longer)
                replacement += "-LONGER";
            entries.emplace_back(*textWord++, replacement);
            continue;
        }
        std::string candidate;
        do {
            // Three to eight letters, drawn again until no text word begins with them.
            candidate.assign(3 + random() % 6, 'a');
            for (char& c : candidate)
                c = char('a' + random() % 26);
        } while (beginsAnyOf(candidate, textWords));
        std::string replacement = "X";
        replacement += std::to_string(i);
        entries.emplace_back(candidate, replacement);
    }
    return entries;
}

} // namespace bench
