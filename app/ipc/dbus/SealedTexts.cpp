/*
 * Moves several byte strings between processes through one anonymous memory file. Seal writes them
 * back to back, notes each length and then seals the file; Open checks the seals, then the size
 * against the lengths, and only then maps the file and cuts it up. The stream operators carry the
 * descriptor and the lengths as one D-Bus structure. A system call that fails on the way raises a
 * RuntimeException.
 */
#include "app/ipc/dbus/SealedTexts.h"

#include "common/StandardStreams.h"
#include "platform/runtime/RuntimeException.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// What the receiver requires before it reads: the sender can change nothing any more.
constexpr int kSealsRead = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
// The extra seal forbids adding further seals; the receiver does not ask for it.
constexpr int kSealsSent = kSealsRead | F_SEAL_SEAL;

// The module the command loads links none of the program's libraries: only what headers hold.
[[noreturn]] void refuse(const std::string& what) {
    throw RuntimeException(0, what);
}

// The caller reads errno into the argument, before building the text here can change it.
[[noreturn]] void systemRefused(const char* what, int error) {
    refuse(std::string("The texts could not be handed over: ") + what + ": " +
           std::strerror(error) + ".");
}

// A descriptor closed however its owner's scope ends.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~OwnedDescriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

void writeAll(int descriptor, std::string_view bytes) {
    if (!StandardStreams::WriteAll(descriptor, bytes))
        systemRefused("writing the memory file", errno);
}

// A read-only view of the whole file, unmapped with its owner.
class Mapping {
public:
    Mapping(int descriptor, size_t size) : size_(size) {
        // mmap refuses a length of zero, so an empty file stays unmapped and bytes gives an empty
        // view.
        if (size_ == 0)
            return;
        void* const at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (at == MAP_FAILED)
            systemRefused("reading the memory file", errno);
        bytes_ = static_cast<const char*>(at);
    }
    ~Mapping() {
        if (bytes_)
            ::munmap(const_cast<char*>(bytes_), size_);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    std::string_view bytes() const { return {bytes_ ? bytes_ : "", size_}; }

private:
    size_t size_;
    const char* bytes_ = nullptr;
};

} // namespace

namespace SealedTexts {

BusTexts Seal(const std::vector<std::string_view>& texts) {
    // Without MFD_ALLOW_SEALING the later F_ADD_SEALS would be refused.
    const OwnedDescriptor file(::memfd_create("vorlane-texts", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.get() < 0)
        systemRefused("creating a memory file", errno);
    BusTexts sealed;
    for (const std::string_view text : texts) {
        writeAll(file.get(), text);
        sealed.Lengths << qulonglong(text.size());
    }
    if (::fcntl(file.get(), F_ADD_SEALS, kSealsSent) != 0)
        systemRefused("sealing the memory file", errno);
    // QDBusUnixFileDescriptor keeps a duplicate, so file may close its own descriptor at the end
    // of this scope.
    sealed.File = QDBusUnixFileDescriptor(file.get());
    if (!sealed.File.isValid())
        systemRefused("passing the memory file", errno);
    return sealed;
}

std::vector<std::string> Open(const BusTexts& texts) {
    if (!texts.File.isValid())
        refuse("The texts came without the memory file that holds them.");
    const int descriptor = texts.File.fileDescriptor();
    const int seals = ::fcntl(descriptor, F_GET_SEALS);
    if (seals < 0 || (seals & kSealsRead) != kSealsRead)
        refuse("The texts came in a file that is not sealed against change.");
    // Read after the seal check, the size can no longer change, so the mapping below cannot run
    // past the file's end.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        systemRefused("reading the memory file", errno);
    qulonglong total = 0;
    for (const qulonglong length : texts.Lengths) {
        // Subtracting avoids an overflow that a sum could hide: with 10 bytes and lengths 6 and
        // 2^64-1, the second exceeds the 4 left, while the sum would wrap to 5. total never passes
        // the size, so the difference cannot go below zero.
        if (length > qulonglong(status.st_size) - total)
            refuse("The texts' memory file is shorter than the lengths given.");
        total += length;
    }
    if (total != qulonglong(status.st_size))
        refuse("The texts' memory file is longer than the lengths given.");
    const Mapping mapping(descriptor, size_t(total));
    std::vector<std::string> opened;
    size_t at = 0;
    for (const qulonglong length : texts.Lengths) {
        // Lengths 2, 0 and 3 cut abcde into ab, an empty text and cde.
        opened.emplace_back(mapping.bytes().substr(at, size_t(length)));
        at += size_t(length);
    }
    return opened;
}

} // namespace SealedTexts

QDBusArgument& operator<<(QDBusArgument& argument, const BusTexts& texts) {
    argument.beginStructure();
    argument << texts.File << texts.Lengths;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusTexts& texts) {
    argument.beginStructure();
    argument >> texts.File >> texts.Lengths;
    argument.endStructure();
    return argument;
}
