/*
 * Decodes the bytes in passes, appending to one string until the converter no longer reports a
 * full target.
 */
#include "filters/script/PageText.h"

#include "core/text/encodings/EncodingServer.h"
#include "core/text/streams/TextConverter.h"

namespace PageText {

namespace {

constexpr size_t kPieceBytes = 64 * 1024;

} // namespace

std::string ToUtf8(std::string_view bytes, const TextEncoding& encoding) {
    const TextEncoding from =
        encoding.Converter.empty() ? *EncodingServer::GetEncodingByName("UTF8") : encoding;
    TextConverter decoder(from, TextConverter::Direction::ToUtf8);
    std::string out;
    const char* source = bytes.data();
    const char* sourceEnd = source + bytes.size();
    TextConverter::Result result;
    do {
        const size_t used = out.size();
        // Each pass adds 64 KB of room and is trimmed to what Convert wrote; target is taken anew
        // because resize may move the string's bytes.
        out.resize(used + kPieceBytes);
        char* target = out.data() + used;
        result = decoder.Convert(source, sourceEnd, target, out.data() + out.size(), true);
        out.resize(size_t(target - out.data()));
    } while (result == TextConverter::Result::TargetFull);
    return out;
}

} // namespace PageText
