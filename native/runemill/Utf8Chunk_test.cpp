#include "RandomUtf8_test.h"
#include "Utf8Chunk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using runemill::BlockBytes;
using runemill::BlockStarts;

#if defined(__x86_64__)
using runemill::WideBlockBytes;

// The scans run on the wide reads where the processor has them; the narrow ones, which the rest
// of the library shares, must tell every block the same way.
TEST(WideBlockBytes, ReadsEveryMaskAsBlockBytesDoes) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(20261221);
    const std::string text = randomUtf8(rng, 1 << 16);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t at = 0; at + BlockBytes::kReach <= text.size(); at += 7) {
        SCOPED_TRACE(at);
        const BlockBytes narrow(bytes + at);
        const WideBlockBytes wide(bytes + at);
        for (const uint8_t b :
             {uint8_t(' '), uint8_t('\n'), uint8_t(0xC0), uint8_t(0xE0), uint8_t(0xF0)}) {
            EXPECT_EQ(wide.equal(b), narrow.equal(b));
            EXPECT_EQ(wide.atLeast(b), narrow.atLeast(b));
            EXPECT_EQ(wide.anyAtLeast(b), narrow.anyAtLeast(b));
        }
        EXPECT_EQ(wide.equalEither('\r', '\n'), narrow.equalEither('\r', '\n'));
        BlockStarts fromNarrow{}, fromWide{};
        const bool narrowTells = runemill::blockStarts(narrow, bytes + at, fromNarrow);
        ASSERT_EQ(runemill::blockStarts(wide, bytes + at, fromWide), narrowTells);
        if (narrowTells) {
            EXPECT_EQ(fromWide.starts, fromNarrow.starts);
            EXPECT_EQ(fromWide.spill, fromNarrow.spill);
        }
    }
}
#endif

} // namespace
