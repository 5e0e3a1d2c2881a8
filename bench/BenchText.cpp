#include "BenchText.h"

#include <cstdint>

namespace bench {

const std::string& generatedText() {
    static const std::string text = [] {
        constexpr size_t kSize = 100u * 1000u * 1000u;
        static const char* const kWords[] = {"alpha", "beta",  "gamma", "délta", "epsilon",
                                             "zeta",  "eta",   "théta", "iota",  "kappa",
                                             "lambda", "mu",   "nü",    "xi",    "omicron",
                                             "pi",    "rho",   "sigma", "tau",   "ÿpsilon"};
        std::string s;
        s.reserve(kSize + 64);
        uint32_t seed = 12345;
        int column = 0;
        while (s.size() < kSize) {
            seed = seed * 1103515245u + 12345u;
            const char* word = kWords[(seed >> 16) % 20];
            s += word;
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

} // namespace bench
