#include "core/text/streams/ReplacementFile.h"

#include "core/text/TextTestSupport.h"
#include "core/text/streams/KilledWriteTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Replacing : public ::testing::Test {
protected:
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }
    size_t filesInFolder() const {
        auto entries = std::filesystem::directory_iterator(path(""));
        return size_t(std::distance(begin(entries), end(entries)));
    }
    void replace(const std::filesystem::path& target, const std::string& content) {
        ReplacementFile replacement(target);
        replacement.File().Write(content.data(), content.size());
        replacement.Commit();
    }
    QTemporaryDir folder;
};

mode_t modeOf(const std::filesystem::path& file) {
    struct stat status {};
    stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

} // namespace

TEST_F(Replacing, TheTargetChangesOnlyOnCommit) {
    const auto target = path("file");
    writeFile(target, "old");
    {
        ReplacementFile dropped(target);
        dropped.File().Write("new", 3);
        EXPECT_EQ(filesInFolder(), 2u);
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(filesInFolder(), 1u);

    replace(target, "new");
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(Replacing, KeepsPermissionsAndSymbolicLinks) {
    const auto target = path("file");
    writeFile(target, "old");
    chmod(target.c_str(), 0640);
    const auto link = path("link");
    std::filesystem::create_symlink(target, link);

    replace(link, "through the link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), "through the link");
    EXPECT_EQ(modeOf(target), mode_t(0640));

    const auto fresh = path("fresh");
    replace(fresh, "new file");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(modeOf(fresh), mode_t(0666 & ~mask));
}

TEST_F(Replacing, AFolderThatCannotTakeFilesFailsAtOnce) {
    EXPECT_ANY_THROW(ReplacementFile(path("no such folder") / "file"));
    EXPECT_EQ(filesInFolder(), 0u);
}

// Renaming would replace any file; one the user may not write is refused before anything is
// written, also for root, for whom only a file without any write bit is read-only.
TEST_F(Replacing, FilesTheUserMayNotWriteAreRefused) {
    struct Case {
        mode_t mode;
        bool replaced;
    } cases[] = {{0444, false}, {0555, false}, {0000, false}, {0644, true}, {0200, true}};
    const auto target = path("file");
    for (const auto& c : cases) {
        writeFile(target, "old");
        chmod(target.c_str(), c.mode);
        if (c.replaced) {
            replace(target, "new");
        } else {
            EXPECT_EQ(raisedNumber([&] { ReplacementFile refused(target); }), EACCES) << c.mode;
        }
        chmod(target.c_str(), 0644);
        EXPECT_EQ(readFile(target), c.replaced ? "new" : "old") << c.mode;
        EXPECT_EQ(filesInFolder(), 1u) << c.mode;
    }
}

// A killed save leaves its temporary file; the next save of that target removes it, and
// leaves alone the leftovers of other targets, files that only look alike and the temporary
// file of a save still running.
TEST_F(Replacing, LeftoversOfKilledSavesGoWithTheNextSave) {
    const auto killedSave = [](const std::filesystem::path& target) {
        const pid_t child = fork();
        if (child == 0) {
            ReplacementFile replacement(target);
            replacement.File().Write("half", 4);
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    };
    const auto target = path("file");
    writeFile(target, "old");
    killedSave(target);
    killedSave(target); // removes the first one's leftover as it starts
    killedSave(path("other"));
    EXPECT_EQ(filesInFolder(), 3u);
    writeFile(path(".file.vorlane-save-12x.tmp"), "not ours");
    writeFile(path("file.vorlane-save-12.tmp"), "not ours");

    ReplacementFile running(target);
    replace(target, "new");
    EXPECT_EQ(readFile(target), "new");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path("")))
        names.push_back(entry.path().filename().string());
    const auto count = [&](std::string_view prefix) {
        return std::ranges::count_if(names, [&](const std::string& n) {
            return n.starts_with(prefix) && n != ".file.vorlane-save-12x.tmp";
        });
    };
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(count(".file.vorlane-save-"), 1); // the running save's
    EXPECT_EQ(count(".other.vorlane-save-"), 1);
    for (const char* kept : {"file", "file.vorlane-save-12.tmp", ".file.vorlane-save-12x.tmp"})
        EXPECT_EQ(std::ranges::count(names, kept), 1) << kept;
    running.Commit();
    EXPECT_EQ(readFile(target), "");
}

TEST_F(Replacing, InjectedFaultsFailLikeTheSystemAndLeaveTheTarget) {
    replace(path("target"), "old");
    struct Case {
        ReplacementFile::Step step;
        int code;
    };
    for (const Case& c :
         {Case{ReplacementFile::Step::Create, ENOSPC}, Case{ReplacementFile::Step::Commit, EIO}}) {
        ReplacementFile::SetFaultHook(
            [&](ReplacementFile::Step step) { return step == c.step ? c.code : 0; });
        try {
            replace(path("target"), "new");
            ADD_FAILURE() << "no failure at step " << int(c.step);
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.ErrorNumber, c.code);
        }
        ReplacementFile::SetFaultHook(nullptr);
        EXPECT_EQ(readFile(path("target")), "old");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(Replacing, AnUnflushedCommitPutsTheSameContentInPlace) {
    ReplacementFile replacement(path("cache"));
    replacement.File().Write("cached", 6);
    replacement.Commit(ReplacementFile::Durability::Unflushed);
    EXPECT_EQ(readFile(path("cache")), "cached");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A batch looks for leftovers once per folder: those found at its first replacement into a
// folder go with the replacement of their target, whichever comes later; the replaced targets
// hold their new content at once.
TEST_F(Replacing, ABatchListsEachFolderOnce) {
    const auto leftover = [&](const char* target) {
        const auto name = std::string(".") + target + ".vorlane-save-7.tmp";
        writeFile(path(name.c_str()), "half");
        return path(name.c_str());
    };
    const auto first = leftover("first");
    const auto second = leftover("second");
    {
        ReplacementFile::Batch batch;
        for (const char* target : {"first", "second"}) {
            ReplacementFile replacement(path(target), ReplacementFile::Kind::ProgramFile, &batch);
            replacement.File().Write(target, std::strlen(target));
            replacement.Commit();
            EXPECT_EQ(readFile(path(target)), target);
            if (target == std::string_view("first")) {
                EXPECT_FALSE(std::filesystem::exists(first));
                EXPECT_TRUE(std::filesystem::exists(second));
                leftover("first"); // after the listing: the batch does not see it
            }
        }
        EXPECT_FALSE(std::filesystem::exists(second));
        ReplacementFile again(path("first"), ReplacementFile::Kind::ProgramFile, &batch);
        again.Commit();
    }
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(readFile(path("first")), "");
    replace(path("first"), "alone"); // without a batch, every replacement looks
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(filesInFolder(), 2u);
}

// A batch that defers commits leaves every target as it was until it places them; then a
// failure leaves that target as it was and takes nothing from the others, and no temporary
// file stays behind. A large file among them, whose way to the disk starts while it is
// written, is flushed on its own.
TEST_F(Replacing, ADeferringBatchPlacesItsFilesTogetherAndAFailedOneLeavesOnlyItsTarget) {
    const char* const targets[] = {"first", "second", "third", "large"};
    const std::string large(size_t(20) << 20, 'x');
    const auto content = [&](const char* target) {
        return target == std::string_view("large") ? large : std::string(target);
    };
    for (const char* target : targets)
        writeFile(path(target), "old");
    int commits = 0;
    ReplacementFile::SetFaultHook([&](ReplacementFile::Step step) {
        return step == ReplacementFile::Step::Commit && ++commits == 2 ? ENOSPC : 0;
    });
    std::vector<ReplacementFile::Batch::Placed> outcomes;
    {
        ReplacementFile::Batch batch(ReplacementFile::Batch::Commits::Deferred);
        for (const char* target : targets) {
            ReplacementFile replacement(path(target), ReplacementFile::Kind::UserFile, &batch);
            replacement.File().Write(content(target).data(), content(target).size());
            replacement.Commit();
        }
        EXPECT_EQ(batch.Queued(), 4u);
        for (const char* target : targets)
            EXPECT_EQ(readFile(path(target)), "old") << target;
        outcomes = batch.Place();
        EXPECT_EQ(batch.Queued(), 0u);
    }
    ReplacementFile::SetFaultHook(nullptr);
    ASSERT_EQ(outcomes.size(), 4u);
    ASSERT_TRUE(outcomes[1].Failure);
    EXPECT_NE(outcomes[1].Failure->find(std::strerror(ENOSPC)), std::string::npos)
        << *outcomes[1].Failure;
    // Each file placed is named by the inode it has now, the new file's.
    for (const size_t placed : {0, 2, 3}) {
        EXPECT_FALSE(outcomes[placed].Failure) << placed;
        struct stat status {};
        ::stat(path(targets[placed]).c_str(), &status);
        EXPECT_EQ(outcomes[placed].Device, status.st_dev) << placed;
        EXPECT_EQ(outcomes[placed].Inode, status.st_ino) << placed;
    }
    EXPECT_EQ(readFile(path("first")), "first");
    EXPECT_EQ(readFile(path("second")), "old");
    EXPECT_EQ(readFile(path("third")), "third");
    EXPECT_EQ(readFile(path("large")), large);
    EXPECT_EQ(filesInFolder(), 4u);
}

// A user's file large enough that its way to the disk starts while it is written, in pieces as a
// stream writes it: committed it arrives whole, dropped it leaves its target as it was, and no
// temporary file stays behind either way.
TEST_F(Replacing, ALargeUserFileArrivesWholeOrNotAtAll) {
    const auto target = path("large");
    std::string content;
    for (int piece = 0; content.size() < (size_t(20) << 20); ++piece)
        content += std::string(size_t(1) << 20, char('a' + piece % 26));
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "dropped");
        writeFile(target, "old");
        {
            ReplacementFile replacement(target, ReplacementFile::Kind::UserFile);
            for (size_t at = 0; at < content.size(); at += size_t(1) << 20)
                replacement.File().Write(content.data() + at, size_t(1) << 20);
            if (commit)
                replacement.Commit();
        }
        EXPECT_TRUE(readFile(target) == (commit ? content : "old"));
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(Replacing, AUserFileWithLinksIsWrittenIntoItsOwnInodeAProgramFileIsRenamedOver) {
    for (const auto kind : {ReplacementFile::Kind::UserFile, ReplacementFile::Kind::ProgramFile}) {
        const bool user = kind == ReplacementFile::Kind::UserFile;
        SCOPED_TRACE(user ? "user file" : "program file");
        const auto target = path("file");
        const auto link = path("link");
        std::filesystem::remove(target);
        std::filesystem::remove(link);
        writeFile(target, "old");
        std::filesystem::create_hard_link(target, link);
        {
            ReplacementFile replacement(target, kind);
            replacement.File().Write("new content", 11);
            replacement.Commit();
        }
        EXPECT_EQ(readFile(target), "new content");
        EXPECT_EQ(readFile(link), user ? "new content" : "old");
        EXPECT_EQ(filesInFolder(), 2u);
    }
}

// Small contents, and large ones compared piece by piece, differing anywhere.
TEST_F(Replacing, TellsWhetherTheNewContentIsTheTargetsOwn) {
    std::string large;
    for (size_t i = 0; large.size() < (size_t(3) << 20) + 5; ++i)
        large += char('a' + i % 23);
    const auto changedAt = [&](size_t at) { return std::string(large).replace(at, 1, "!"); };
    const struct {
        std::string target;
        std::string written;
        bool same;
    } cases[] = {
        {"same", "same", true},
        {"same", "sane", false},
        {"same", "sam", false},
        {"same", "same!", false},
        {large, large, true},
        {large, changedAt(0), false},
        {large, changedAt((size_t(64) << 10) + 1), false},
        {large, changedAt(large.size() - 1), false},
    };
    const auto target = path("file");
    for (const auto& c : cases) {
        writeFile(target, c.target);
        ReplacementFile replacement(target);
        replacement.File().Write(c.written.data(), c.written.size());
        EXPECT_EQ(replacement.SameAsTarget(), c.same)
            << c.written.substr(0, 8) << " of " << c.written.size();
        EXPECT_TRUE(readFile(target) == c.target);
    }
}

namespace {

// A file of pieces as large as those a write in place copies, each of one letter.
std::string lettered(size_t pieces, char first) {
    std::string content;
    for (size_t piece = 0; piece < pieces; ++piece)
        content += std::string(size_t(1) << 20, char(first + piece));
    return content + "end\n";
}

// Writes the content into the hard-linked target in place in a child process that is killed
// after the given number of pieces.
void killedWriteInPlace(const std::filesystem::path& target, const std::string& content,
                        int pieces) {
    ASSERT_TRUE(killedWhileWritingInPlace(pieces, [&] {
        ReplacementFile replacement(target, ReplacementFile::Kind::UserFile);
        replacement.File().Write(content.data(), content.size());
        replacement.Commit();
    }));
}

size_t keptCopiesIn(const std::filesystem::path& folder) {
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept += entry.path().filename().string().find(".vorlane-old-") != std::string::npos;
    return kept;
}

} // namespace

// A write in place killed at any piece leaves the old content kept beside the file; reading the
// file through a hold, or replacing it, first puts the old content back, so that no reader sees
// the mixed file and no kept copy outlives a newer content.
TEST_F(Replacing, AnInterruptedWriteInPlaceIsUndoneBeforeTheFileIsReadOrWrittenAgain) {
    const std::string old = lettered(4, 'a');
    const std::string fresh = lettered(4, 'n');
    const auto target = path("file");
    const auto link = path("link");
    writeFile(target, old);
    std::filesystem::create_hard_link(target, link);
    for (const int pieces : {1, 3, 5}) {
        SCOPED_TRACE(pieces);
        killedWriteInPlace(target, fresh, pieces);
        EXPECT_NE(readFile(target), old);
        EXPECT_EQ(keptCopiesIn(path("")), 1u);
        {
            const ReplacementFile::ReadHold hold(target);
            ASSERT_TRUE(hold.Restored());
            EXPECT_NE(hold.Restored()->find(target.string()), std::string::npos);
            EXPECT_TRUE(readFile(target) == old);
        }
        EXPECT_TRUE(readFile(link) == old);
        EXPECT_EQ(keptCopiesIn(path("")), 0u);
        EXPECT_FALSE(ReplacementFile::Restore(target));
    }
    killedWriteInPlace(target, fresh, 2);
    replace(target, "saved after the kill");
    EXPECT_EQ(readFile(target), "saved after the kill");
    EXPECT_EQ(keptCopiesIn(path("")), 0u);
    EXPECT_EQ(filesInFolder(), 2u); // the killed save's temporary file went with this one
    EXPECT_FALSE(ReplacementFile::ReadHold(target).Restored());
}

// A write in place that fails part way puts the old content back itself.
TEST_F(Replacing, AWriteInPlaceThatFailsPartWayLeavesTheOldContentWhole) {
    const std::string old = lettered(3, 'a');
    const auto target = path("file");
    writeFile(target, old);
    std::filesystem::create_hard_link(target, path("link"));
    int written = 0;
    ReplacementFile::SetFaultHook([&](ReplacementFile::Step step) {
        return step == ReplacementFile::Step::WriteInPlace && ++written == 2 ? EIO : 0;
    });
    {
        ReplacementFile replacement(target, ReplacementFile::Kind::UserFile);
        const std::string fresh = lettered(3, 'n');
        replacement.File().Write(fresh.data(), fresh.size());
        EXPECT_THROW(replacement.Commit(), RuntimeException);
    }
    ReplacementFile::SetFaultHook(nullptr);
    EXPECT_TRUE(readFile(target) == old);
    EXPECT_EQ(filesInFolder(), 2u);
}

// What another program wrote after the content was read is never replaced, on either road.
TEST_F(Replacing, ATargetChangedSinceItWasReadIsLeftAsTheOtherProgramWroteIt) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "hard-linked" : "renamed over");
        const auto target = path("file");
        std::filesystem::remove(path("link"));
        writeFile(target, "read\n");
        if (linked)
            std::filesystem::create_hard_link(target, path("link"));
        struct stat read {};
        ::stat(target.c_str(), &read);
        ReplacementFile replacement(target, ReplacementFile::Kind::UserFile);
        replacement.Expect(ReplacementFile::Identity::Of(read));
        replacement.File().Write("filtered\n", 9);
        std::ofstream(target, std::ios::binary | std::ios::app) << "appended\n";
        try {
            replacement.Commit();
            ADD_FAILURE() << "committed over a changed file";
        } catch (const RuntimeException& e) {
            EXPECT_EQ(e.Message().rfind(target.string() + ": another program changed it", 0), 0u)
                << e.Message();
        }
        EXPECT_EQ(readFile(target), "read\nappended\n");
    }
}
