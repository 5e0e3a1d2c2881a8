// An open file descriptor that closes itself. Every failing call raises a RuntimeException
// whose number is the system's error code and whose message begins "OS file system error.";
// reads deliver the whole count or fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unistd.h>

class WriteBehind;

class PosixFile {
public:
    PosixFile();
    // Adopts an open descriptor.
    explicit PosixFile(int fd);
    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    ~PosixFile();

    // Opens an existing regular file for reading, or reading and writing, without ever waiting:
    // a folder (EISDIR), a FIFO or a device (EINVAL) is refused. On failure the result is not
    // open and errno tells why.
    static PosixFile OpenForReading(const std::filesystem::path& file);
    static PosixFile OpenExisting(const std::filesystem::path& file, bool write);

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    int64_t GetLength() const;
    // Cuts or extends the file; the position stays.
    void SetLength(int64_t length);
    int64_t GetPosition() const;
    // Moves to a byte position from the start of the file.
    void SetPosition(int64_t position) { Seek(position, SEEK_SET); }
    // Moves by offset from where whence says (SEEK_SET, SEEK_CUR, SEEK_END); answers the new
    // position.
    int64_t Seek(int64_t offset, int whence);
    void Read(char* bytes, size_t count);
    void Write(const char* bytes, size_t count);
    // Waits until everything written is on the disk.
    void Sync();
    // From now on, every few megabytes written start on their way to the disk at once, on a
    // thread beside the writing, so that a flush at the end has little left to wait for: for a
    // file that is flushed once written, since any other would go to the disk for nothing. It
    // ends, waiting for what it started, with EndWriteBehind, a flush, or the file's close.
    void StartWriteBehind() { writeBehind_ = true; }
    void EndWriteBehind();
    // Closes now, reporting what the system reports (some file systems fail only here).
    void Close();

private:
    int fd_ = -1;
    bool writeBehind_ = false;
    int64_t unsent_ = 0; // bytes written since their way to the disk last started
    std::unique_ptr<WriteBehind> behind_;
};

// Reads count bytes of an open file from a byte position without moving the file's position, so
// that several threads may read one file at once; the whole count or a raise, as Read.
void readFileAt(int descriptor, char* bytes, size_t count, int64_t position);

// Raises the system's error code with its description.
[[noreturn]] void raiseFileSystemError(int code);
// The same, naming the file or folder concerned.
[[noreturn]] void raiseFileSystemError(int code, const std::filesystem::path& concerned);
// Raises the refusal of a file or text larger than a text buffer can hold.
[[noreturn]] void raiseTooLarge();

// The path with every symbolic link resolved. The system names an open file in one step (what its
// descriptor names), where a walk of the path would ask at each folder: the file is opened for
// that unless it is open already.
std::filesystem::path RealPath(const std::filesystem::path& file);
std::filesystem::path RealPath(const std::filesystem::path& file, const PosixFile& opened);

// The length of a file that is to be loaded into a text buffer, refused when larger than one
// can hold (2,147,483,647 bytes).
int32_t loadableLength(const PosixFile& file);
