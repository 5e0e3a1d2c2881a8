#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/FilterRequest.h"
#include "app/application/iBatchWindows.h"

#include <gtest/gtest.h>

namespace {

struct RecordingBatch : iBatchWindows {
    void UserNewBatchEditor() override {}
    void FilterDocuments(const std::vector<std::string>& filterNames,
                         const std::vector<std::filesystem::path>& files) override {
        names.push_back(filterNames);
        handed.push_back(files);
    }
    std::vector<std::vector<std::string>> names;
    std::vector<std::vector<std::filesystem::path>> handed;
};

using Items = std::vector<FilterRequest::Item>;

TEST(FilterRequest, WithWindowsTheFilesGoToOneTemporaryBatchUnchecked) {
    Library library;
    RecordingBatch batch;
    const Items items = {{false, "a cat"}, {true, "/no/such/file.txt"}, {false, "cat"}};
    EXPECT_EQ(FilterRequest::Run({"Cat To Dog"}, items, &batch),
              (Items{{false, "a dog"}, {true, "/no/such/file.txt"}, {false, "dog"}}));
    EXPECT_EQ(batch.names, std::vector<std::vector<std::string>>{{"Cat To Dog"}});
    EXPECT_EQ(batch.handed, std::vector<std::vector<std::filesystem::path>>{{"/no/such/file.txt"}});

    FilterRequest::Run({"Cat To Dog"}, {{false, "cat"}}, &batch);
    EXPECT_EQ(batch.handed.size(), 1u);
}

} // namespace
