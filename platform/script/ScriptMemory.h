// The memory budget of a script run. Texts and arrays made while a run is current charge their
// bytes to its budget and give them back when they are freed, wherever that happens; a charge
// that would pass the limit is the run-time error kOutOfMemory, raised before the memory is
// taken, so a script that grows without end stops instead of taking the machine's memory.
//
// The current budget belongs to the thread; since cooperative threads share one system thread,
// a run makes its budget current again whenever its host or context returns to it.
#pragma once

#include <cstddef>
#include <cstdint>

class ScriptMemory {
public:
    // The most a run may take: 1 GiB, or a quarter of the machine's memory when that is less.
    static int64_t DefaultLimit();

    // A new budget with one reference, held by the run that made it.
    static ScriptMemory* New(int64_t limit) { return new ScriptMemory(limit); }
    ScriptMemory(const ScriptMemory&) = delete;
    ScriptMemory& operator=(const ScriptMemory&) = delete;

    // The budget that new texts and arrays of this thread charge; none outside a run.
    static ScriptMemory* Current() { return current_; }
    static void MakeCurrent(ScriptMemory* memory) { current_ = memory; }

    void Retain() { ++refs_; }
    void Release() {
        if (--refs_ == 0)
            delete this;
    }

    // Takes bytes from the budget (gives them back when negative).
    void Charge(int64_t bytes);
    // Takes bytes that are in memory already, which values came to own instead of their keeper
    // (a document's bytes that views still show), even past the limit: nothing new is taken.
    void Adopt(int64_t bytes) { used_ += bytes; }
    int64_t Used() const { return used_; }

    // Checks that bytes more would fit in the current budget, before a piece of work that
    // takes them in small steps begins or while it goes on.
    // Both are inline: texts being built are checked at every piece.
    static void CheckRoom(int64_t bytes) {
        if (current_ && bytes > current_->limit_ - current_->used_)
            current_->exhausted();
    }
    // Checks that a text may grow to bytes: at most the longest text, and within the current
    // budget.
    static void CheckTextSize(size_t bytes) {
        if (bytes > kMaxTextBytes)
            tooLong();
        CheckRoom(int64_t(bytes));
    }
    // The longest text a script may build: a text holds at most 2,147,483,647 bytes.
    static constexpr size_t kMaxTextBytes = 2147483647;

private:
    explicit ScriptMemory(int64_t limit) : limit_(limit) {}
    ~ScriptMemory() = default;
    [[noreturn]] void exhausted() const;
    [[noreturn]] static void tooLong();

    static inline constinit thread_local ScriptMemory* current_ = nullptr;

    int64_t limit_;
    int64_t used_ = 0;
    uint32_t refs_ = 1;
};

// What one text or array has charged to the budget that was current when it was made.
class ScriptCharge {
public:
    ScriptCharge() : memory_(ScriptMemory::Current()) {
        if (memory_)
            memory_->Retain();
    }
    ScriptCharge(const ScriptCharge&) = delete;
    ScriptCharge& operator=(const ScriptCharge&) = delete;
    ~ScriptCharge() {
        if (memory_) {
            memory_->Charge(-bytes_);
            memory_->Release();
        }
    }

    // Makes the charge bytes; when that would pass the limit it raises kOutOfMemory and the
    // charge stays as it was.
    void Set(int64_t bytes) {
        if (memory_) {
            memory_->Charge(bytes - bytes_);
            bytes_ = bytes;
        }
    }

private:
    ScriptMemory* memory_;
    int64_t bytes_ = 0;
};
