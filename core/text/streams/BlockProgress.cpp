/*
 * Turns a running byte count into a percentage and a message for a reporter, which may be null.
 * The constructor puts the file's name into the message once; each report then fills in the
 * percentage on a copy.
 */
#include "core/text/streams/BlockProgress.h"

#include "common/Universals.h"

#include <cmath>

namespace {

void replaceFirst(std::string& text, std::string_view marker, const std::string& value) {
    const auto at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), value);
}

} // namespace

BlockProgress::BlockProgress(iProgressReporter* reporter, const char* message,
                             const std::filesystem::path& file, int64_t total)
    : reporter_(reporter), message_(message), total_(total) {
    replaceFirst(message_, "^0", file.filename().string());
    if (reporter_)
        reporter_->ProgressSetup(100, 0, "");
}

BlockProgress::~BlockProgress() {
    if (reporter_)
        reporter_->ProgressClear();
}

void BlockProgress::Report(int64_t done) {
    if (!reporter_)
        return;
    // 4,000,000 of 10,000,000 gives 40; a total of 0 or less gives 0, which avoids dividing by
    // zero.
    const int32_t percent = total_ > 0 ? int32_t(std::lround(double(done) / total_ * 100)) : 0;
    std::string text = message_;
    replaceFirst(text, "^1", std::to_string(percent));
    reporter_->ProgressStep(percent, text);
}

void BlockProgress::Step(int64_t done) {
    Report(done);
    Universals::Yield();
}
