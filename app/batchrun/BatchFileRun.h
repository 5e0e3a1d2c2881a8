// One batch run over files: each file is read in the open encoding (or the one its byte-order
// mark names, the mark being no part of the text), every filter of the run is applied to its
// whole text by fresh clones with the file's own line break, and only then is the file replaced
// whole in the save encoding (or again in its mark's, mark first). A file that cannot be
// processed safely is left byte for byte as it was and the reason reaches the caller as a
// RuntimeException; nothing is ever written part-way. A file whose bytes would come out the
// same is not rewritten. A stop asked for while a file is filtered leaves that file as it was
// too. Each file's new content is on the disk before it replaces the file; the renames are made
// durable together when the run ends. A run that defers its replacements writes each file's new
// content beside it and replaces the files a group at a time, their contents flushed together;
// the files waiting stay claimed, and Finish replaces the last of them.
//
// A file is claimed from its read to its replacement (FileClaim), so that no other run of the
// program, in this process or another, filters or saves it meanwhile; a file that another
// program changes before it is replaced is left as that program wrote it, and fails. A write of
// a file that was interrupted (the program killed while it wrote the file in place) is undone
// before the file is read, and the run tells which file it restored.
//
// A run over a list of files (ProcessFiles) whose filters can all run on any thread reads,
// filters and writes several files at once on system threads of its own, while the caller's
// thread admits the files and places their replacements, both in the order given; every result
// is then what the files would give one after the other.
#pragma once

#include "core/text/encodings/TextEncoding.h"
#include "core/text/streams/FileClaim.h"
#include "core/text/streams/ReplacementFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class cQNFilter;
class RuntimeException;
class iFilterController;
struct stat;

class BatchFileRun {
public:
    enum class Outcome { Written, Unchanged, Stopped };

    // The filters are the run's resolved filters; each file gets clones of its own.
    BatchFileRun(
        std::vector<std::shared_ptr<cQNFilter>> filters, TextEncoding openEncoding,
        TextEncoding saveEncoding,
        ReplacementFile::Batch::Commits commits = ReplacementFile::Batch::Commits::Immediate);
    ~BatchFileRun();
    BatchFileRun(const BatchFileRun&) = delete;
    BatchFileRun& operator=(const BatchFileRun&) = delete;

    // Raises when the file is missing or not a regular file, cannot be opened for reading or
    // gives the user no write permission; the message names the file.
    static void CheckFile(const std::filesystem::path& file);

    // Filters one file in place. Raises, leaving the file as it was, when it fails CheckFile, is
    // being filtered or saved by another run, is the same file as one this run already processed,
    // is not text in the open encoding (bytes replaced on decoding, or U+0000), when a filter
    // fails, or when the text cannot be written in the save encoding. Each filter asks the
    // controller whether to go on while it runs, and it is asked again after each filter; once it
    // answers false the file is left as it was (Stopped). Deferred, Written means that the new
    // content waits to replace the file.
    Outcome ProcessFile(const std::filesystem::path& file, iFilterController& controller);
    // Replaces the files still waiting; answers the files, as given, whose replacement failed
    // since the run began (each left as it was) with the message naming it, in processing order.
    std::vector<std::pair<std::filesystem::path, std::string>> Finish();

    // What a run over a list of files met: for each file as given, the message of its failure
    // (empty for a file written, left unchanged or named before), and the file under way when
    // the run was stopped.
    struct Report {
        std::vector<std::string> Failures;
        std::optional<size_t> Stopped;
        std::vector<std::string> Restored;
    };
    // What the caller of a run over a list of files hears of each file, on the caller's thread,
    // the files' ends in the order given.
    class Watcher {
    public:
        virtual ~Watcher() = default;
        // Before the file is let into the run (claimed, read): raising a RuntimeException
        // refuses it, as its failure. With workers, files are let in ahead of the one waited for.
        virtual void FileAdmit(const std::filesystem::path& file) = 0;
        // Another run holds the file: raising a RuntimeException refuses it, as its failure;
        // else the run waits for it.
        virtual void FileHeld(const std::filesystem::path& file) = 0;
        // The run waits for the file now: every file before it has ended.
        virtual void FileBegin(size_t index) = 0;
        // The file was written (deferred: its new content waits to replace it) or unchanged.
        virtual void FileDone(size_t index, Outcome outcome) = 0;
        // The file was left as it was for the reason, which names it; repeat: it is a file this
        // run processed before under another name, passed over and no failure of the report.
        virtual void FileSkipped(size_t index, const RuntimeException& reason, bool repeat) = 0;
    };
    // The files filtered at once by default: one a core, at most kMostWorkers.
    static constexpr int32_t kMostWorkers = 8;
    static int32_t DefaultWorkers();
    // Filters the files in place in the order given, as ProcessFile does, and then replaces the
    // files still waiting (Finish). A file processed before, under any of its names, is skipped;
    // a file that fails is named in the report and the run goes on; a file that another run
    // holds is waited for. Where every filter of the
    // run can run on any thread and more than one file is given, up to workers files are read,
    // filtered and written beside their targets at once, each by clones of its own; otherwise
    // each file is processed on this thread in turn, yielding in between. The controller is
    // asked on this thread while each file is waited for and before it is replaced; once it
    // answers false, that file and the later ones are left as they were, and the files finished
    // before stay; the file stopped is not heard of as ended. The watcher, when given, hears of
    // each file and may refuse it.
    Report ProcessFiles(const std::vector<std::filesystem::path>& files,
                        iFilterController& controller, int32_t workers = DefaultWorkers(),
                        Watcher* watcher = nullptr);

private:
    // The messages naming each file restored since the last call, as its interrupted write
    // left it, before it was filtered.
    std::vector<std::string> TakeRestored();

    struct Admitted;
    struct Prepared;
    // A file let into the run, claimed and restored where its last write was interrupted; none
    // while another run holds it. Raises as ProcessFile does when it cannot be. known is what
    // the file was found to be just before, when it was looked at.
    std::optional<Admitted> admit(const std::filesystem::path& file,
                                  const struct stat* known = nullptr);
    // The same, raising while another run holds it.
    Admitted admitNow(const std::filesystem::path& file);
    // Reads the file from its claim, filters it and writes its new content beside it,
    // uncommitted. It touches nothing of the run's but its encodings and the replacements'
    // folder work, so that it can run on several threads at once, each with filters of its own
    // to clone from.
    Prepared prepare(const std::filesystem::path& file, FileClaim& claim,
                     const std::vector<std::shared_ptr<cQNFilter>>& filters,
                     iFilterController& controller);
    // Commits what prepare wrote: the file is replaced now or waits for its group.
    Outcome settle(Admitted& admitted, Prepared prepared);
    // Whether every filter of the run can run on any thread.
    bool runsOnAnyThread() const;

    std::vector<std::shared_ptr<cQNFilter>> filters_;
    TextEncoding openEncoding_;
    TextEncoding saveEncoding_;
    // Device and inode of the files this run has processed.
    std::set<std::pair<uint64_t, uint64_t>> processed_;
    // The run's files replaced together: their folders are synced when the run ends.
    ReplacementFile::Batch replacements_;
    // Deferred: the files waiting to be replaced as given, with their claims, in order; and the
    // failures of replacements made so far.
    std::vector<std::pair<std::filesystem::path, FileClaim>> waiting_;
    std::vector<std::pair<std::filesystem::path, std::string>> failed_;
    std::vector<std::string> restored_;
    void placeWaiting();
};
