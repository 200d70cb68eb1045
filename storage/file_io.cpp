#include "storage/file_io.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolom {

namespace fs = std::filesystem;

std::string FileFailure::message() const {
    if (action == Action::Read)
        return "Berkas \"" + fileName + "\" tidak dapat dibaca: " + reason + ".";
    if (action == Action::Changed)
        return "Berkas \"" + fileName + "\" sudah diubah program lain sejak dibaca; berkas itu " +
               "tidak ditimpa.";
    if (action == Action::Restore)
        return "Berkas \"" + fileName +
               "\" sudah diganti, tetapi berkas lama tidak dapat dikembalikan: " + reason + ".";
    return "Berkas \"" + fileName + "\" tidak dapat ditulis: " + reason +
           ". Berkas lama tidak diubah.";
}

std::string temporaryPrefix(std::string_view fileName) {
    return "." + std::string(fileName) + ".kolom-";
}

namespace {

// A link's hops are bounded as the system bounds them.
constexpr int MAX_LINK_HOPS = 40;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    void reset() noexcept {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int release() noexcept { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

std::string systemReason(int err) {
    return std::strerror(err);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "bukan berkas biasa, melainkan folder";
    if (S_ISFIFO(mode))
        return "bukan berkas biasa, melainkan FIFO (pipa bernama)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "bukan berkas biasa, melainkan perangkat";
    if (S_ISSOCK(mode))
        return "bukan berkas biasa, melainkan soket";
    return "bukan berkas biasa";
}

// A descriptor that can list and flush the folder, or failing that one that can only name in it.
Fd reopenReadable(Fd pathOnly) {
    Fd readable(::openat(pathOnly.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return readable ? std::move(readable) : std::move(pathOnly);
}

// Opens a folder; a name longer than PATH_MAX is walked one component at a time.
Fd openFolder(const fs::path& folder, int& err) {
    const fs::path p = folder.empty() ? fs::path(".") : folder;
    Fd fd(::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        return fd;
    err = errno;
    if (err == EACCES) {
        Fd named(::open(p.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (named)
            return named;
        err = errno;
    }
    if (err != ENAMETOOLONG)
        return {};
    Fd cur(::open(p.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const fs::path& part : p.relative_path()) {
        if (!cur)
            break;
        if (part.empty())
            continue;
        cur = Fd(::openat(cur.get(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!cur) {
        err = errno;
        return {};
    }
    return reopenReadable(std::move(cur));
}

std::string folderText(const fs::path& folder) {
    return folder.empty() ? std::string(".") : folder.string();
}

std::string randomSuffix() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string s;
    for (int i = 0; i < 12; ++i)
        s += "0123456789abcdef"[hex(device)];
    return s;
}

FileStamp stampFrom(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.device = static_cast<unsigned long long>(st.st_dev);
    s.inode = static_cast<unsigned long long>(st.st_ino);
    s.size = static_cast<long long>(st.st_size);
    s.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return s;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A name temporaryPrefix and a random suffix make, beside any file.
bool isTemporaryName(std::string_view name) {
    constexpr std::string_view mark = ".kolom-";
    constexpr std::size_t suffix = 12;
    if (name.size() < 2 + mark.size() + suffix || name.front() != '.')
        return false;
    const std::string_view tail = name.substr(name.size() - suffix);
    return name.substr(name.size() - suffix - mark.size(), mark.size()) == mark &&
           std::all_of(tail.begin(), tail.end(), isHex);
}

// The journal of a set of replacements (replaceAllOrNothing) in one folder: written
// before the first rename, it names each file of the set in the folder, the second
// name that keeps the old file (or "-" where there was none) and the new file's
// device and inode; removed once the set is whole. A run killed between the renames
// leaves it, and whoever next takes the folder's lock puts the old files back.
constexpr std::string_view JOURNAL_HEAD = "kolom-jurnal 1";
constexpr std::string_view JOURNAL_END = "selesai";

std::string journalName() {
    return ".kolom-" + std::to_string(::geteuid()) + ".jurnal";
}

bool isJournalName(std::string_view name) {
    return name.size() > 14 && name.substr(0, 7) == ".kolom-" &&
           name.substr(name.size() - 7) == ".jurnal";
}

// Names as one word: bytes that could end or split a line or word as %XX.
std::string journalWord(std::string_view name) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<std::string> nameOfWord(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        if (i + 2 >= word.size() || !isHex(word[i + 1]) || !isHex(word[i + 2]))
            return std::nullopt;
        out += static_cast<char>(std::stoi(std::string(word.substr(i + 1, 2)), nullptr, 16));
        i += 2;
    }
    if (out.empty() || out.find('/') != std::string::npos || out == "." || out == "..")
        return std::nullopt;
    return out;
}

struct JournalEntry {
    std::string name;
    std::string backup; // empty: the file did not exist
    unsigned long long device = 0, inode = 0;
};

struct Journal {
    bool complete = false; // written to its end: renames may have begun
    std::vector<JournalEntry> entries;
};

std::optional<Journal> readJournal(int dir, const std::string& name) {
    // Only a regular file is opened: a device node of that name is never touched.
    struct stat named {};
    if (::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return std::nullopt;
    const Fd fd(
        ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20))
        return std::nullopt;
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    Journal j;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != JOURNAL_HEAD)
        return j;
    while (std::getline(in, line)) {
        if (line == JOURNAL_END) {
            j.complete = true;
            break;
        }
        std::istringstream words(line);
        std::string name, backup;
        JournalEntry e;
        if (!(words >> name >> backup >> e.device >> e.inode))
            return j;
        const std::optional<std::string> n = nameOfWord(name);
        const std::optional<std::string> b = backup == "-" ? std::string() : nameOfWord(backup);
        if (!n || !b)
            return j;
        e.name = *n;
        e.backup = *b;
        j.entries.push_back(std::move(e));
    }
    return j;
}

// The second names that journals of any user in the folder keep for an unfinished set.
std::vector<std::string> journalledBackups(int dir, const std::vector<std::string>& journals) {
    std::vector<std::string> kept;
    for (const std::string& name : journals)
        if (const std::optional<Journal> j = readJournal(dir, name))
            for (const JournalEntry& e : j->entries)
                if (!e.backup.empty())
                    kept.push_back(e.backup);
    return kept;
}

// Removes temporary and backup files that no live replacement holds locked: what
// a process killed between its link and its rename left behind, beside any file.
// The old files of an unfinished set, which a journal names, stay.
void sweepStale(int dir) {
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* d = ::fdopendir(listing);
    if (!d) {
        ::close(listing);
        return;
    }
    std::vector<std::string> names;
    std::vector<std::string> journals;
    while (const dirent* e = ::readdir(d)) {
        if (isTemporaryName(e->d_name))
            names.emplace_back(e->d_name);
        else if (isJournalName(e->d_name))
            journals.emplace_back(e->d_name);
    }
    ::closedir(d);
    const std::vector<std::string> kept = journalledBackups(dir, journals);
    for (const std::string& n : names) {
        if (std::find(kept.begin(), kept.end(), n) != kept.end())
            continue;
        const Fd f(
            ::openat(dir, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held {};
        struct stat named {};
        if (!f || ::fstat(f.get(), &held) != 0 || !S_ISREG(held.st_mode))
            continue;
        if (::flock(f.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(dir, n.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named))
            ::unlinkat(dir, n.c_str(), 0);
    }
}

// Blocks SIGXFSZ in this thread while a file is written, so that a file-size
// limit fails the write with EFBIG instead of ending the process; the signals
// that the writes raised are discarded afterwards.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGXFSZ);
        ::pthread_sigmask(SIG_BLOCK, &set_, &old_);
    }
    ~FileSizeSignalHeld() {
        if (!sigismember(&old_, SIGXFSZ)) {
            const timespec zero{};
            while (::sigtimedwait(&set_, nullptr, &zero) > 0) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t set_{};
    sigset_t old_{};
};

// The file to be replaced, found through any links, and the temporary file that replaces it.
struct Pending {
    std::string fileName; // as the user knows it
    Fd dir;               // the folder of the file that is replaced
    fs::path dirText;     // that folder, for messages
    std::string name;     // the replaced file's name in it
    bool existed = false;
    struct stat old {};

    Fd tmp;
    bool unnamed = false; // O_TMPFILE: no name until it is linked in
    std::string tmpName;  // the name the temporary file has, when it has one

    std::string backupName; // the old file's second name while others are renamed
    Fd backup;
    bool replaced = false;
};

FileFailure writeFailure(const Pending& p, std::string reason) {
    return FileFailure{p.fileName, std::move(reason), FileFailure::Action::Write};
}

FileFailure systemFailure(const Pending& p, int err) {
    return writeFailure(p, systemReason(err));
}

FileFailure folderFailure(const Pending& p, int err) {
    return writeFailure(p, "folder \"" + folderText(p.dirText) + "\" tidak dapat ditulisi (" +
                               systemReason(err) + ")");
}

// Finds the file behind `p.name`, following links to the file they point to.
std::optional<FileFailure> resolve(Pending& p) {
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::fstatat(p.dir.get(), p.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                p.existed = false;
                return std::nullopt;
            }
            return systemFailure(p, errno);
        }
        if (!S_ISLNK(st.st_mode)) {
            p.existed = true;
            p.old = st;
            return std::nullopt;
        }
        if (hop == MAX_LINK_HOPS)
            return systemFailure(p, ELOOP);
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlinkat(p.dir.get(), p.name.c_str(), link.data(), link.size());
        if (n < 0)
            return systemFailure(p, errno);
        link.resize(static_cast<std::size_t>(n));
        const fs::path target(link);
        const std::string base = target.filename().string();
        if (base.empty() || base == "." || base == "..")
            return systemFailure(p, EISDIR);
        const fs::path parent = target.parent_path();
        if (!parent.empty()) {
            Fd next(::openat(p.dir.get(), parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!next)
                return writeFailure(p, "tautan menunjuk ke folder \"" + parent.string() +
                                           "\" yang tidak dapat dibuka (" + systemReason(errno) +
                                           ")");
            p.dir = reopenReadable(std::move(next));
            p.dirText = target.is_absolute() ? parent : p.dirText / parent;
        }
        p.name = base;
    }
}

bool canLinkUnnamedFiles() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

int linkUnnamed(int fd, int dir, const std::string& name) {
    if (::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

std::optional<FileFailure> createTemporary(Pending& p) {
    const mode_t mode = p.existed ? (p.old.st_mode & 07777) : 0666;
    const std::string prefix = temporaryPrefix(p.name);
    if (canLinkUnnamedFiles()) {
        p.tmp = Fd(::openat(p.dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode & 0777));
        if (p.tmp) {
            p.unnamed = true;
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return folderFailure(p, errno);
        }
    }
    for (int attempt = 0; !p.tmp && attempt < 100; ++attempt) {
        const std::string name = prefix + randomSuffix();
        p.tmp = Fd(::openat(p.dir.get(), name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777));
        if (p.tmp)
            p.tmpName = name;
        else if (errno != EEXIST)
            return folderFailure(p, errno);
    }
    if (!p.tmp)
        return folderFailure(p, EEXIST);
    // The lock tells a sweep that this temporary file is in use. It is never waited
    // for: whoever may read the file could hold it.
    ::flock(p.tmp.get(), LOCK_EX | LOCK_NB);
    if (p.existed) {
        if (p.old.st_uid != ::geteuid() || p.old.st_gid != ::getegid()) {
            // Where the owner cannot be given away, the group may still be kept.
            if (::fchown(p.tmp.get(), p.old.st_uid, p.old.st_gid) != 0 &&
                ::fchown(p.tmp.get(), static_cast<uid_t>(-1), p.old.st_gid) != 0) {
            }
        }
        // After the owner, since a change of owner clears the set-id bits.
        ::fchmod(p.tmp.get(), mode);
    }
    return std::nullopt;
}

void discardTemporary(Pending& p) {
    if (!p.tmpName.empty())
        ::unlinkat(p.dir.get(), p.tmpName.c_str(), 0);
    p.tmpName.clear();
    p.tmp.reset();
}

std::optional<FileFailure> writeAll(Pending& p, std::string_view bytes) {
    const FileSizeSignalHeld held;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(p.tmp.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemFailure(p, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // The content reaches the device before the name does.
    if (::fsync(p.tmp.get()) != 0 && errno != EINVAL)
        return systemFailure(p, errno);
    return std::nullopt;
}

// Everything up to the rename: find the file, check that it may be replaced,
// write and flush the temporary file.
Pending prepare(const FileContent& f, std::optional<FileFailure>& fail) {
    Pending p;
    p.fileName = f.path.filename().string();
    p.name = p.fileName;
    p.dirText = f.path.parent_path();
    int err = 0;
    p.dir = openFolder(p.dirText, err);
    if (!p.dir) {
        fail = writeFailure(p, "folder \"" + folderText(p.dirText) + "\" tidak dapat dibuka (" +
                                   systemReason(err) + ")");
        return p;
    }
    if ((fail = resolve(p)))
        return p;
    if (f.unchangedSince && (p.existed ? stampFrom(p.old) : FileStamp{}) != *f.unchangedSince) {
        fail = FileFailure{p.fileName, "", FileFailure::Action::Changed};
        return p;
    }
    if (p.existed) {
        // What an in-place rewrite would have refused is refused before anything is written:
        // a folder of that name, or a file the user made read-only.
        if (S_ISDIR(p.old.st_mode)) {
            fail = systemFailure(p, EISDIR);
            return p;
        }
        // A device, FIFO or socket, even behind a link, is never renamed over.
        if (!S_ISREG(p.old.st_mode)) {
            fail = writeFailure(p, kindOf(p.old.st_mode));
            return p;
        }
        if (::faccessat(p.dir.get(), p.name.c_str(), W_OK, 0) != 0) {
            fail = systemFailure(p, errno);
            return p;
        }
        // In a sticky folder only the owner of a file, or of the folder, may rename over it.
        struct stat folder {};
        if (::fstat(p.dir.get(), &folder) == 0 && (folder.st_mode & S_ISVTX) && ::geteuid() != 0 &&
            p.old.st_uid != ::geteuid() && folder.st_uid != ::geteuid()) {
            fail = writeFailure(p, "folder \"" + folderText(p.dirText) +
                                       "\" ber-sticky bit dan berkas ini milik pengguna lain (" +
                                       systemReason(EPERM) + ")");
            return p;
        }
    }
    sweepStale(p.dir.get());
    if ((fail = createTemporary(p)))
        return p;
    if ((fail = writeAll(p, f.bytes)))
        discardTemporary(p);
    return p;
}

void flushFolder(const Pending& p) {
    ::fsync(p.dir.get());
}

// Keeps the old file under a second name, so that it can be put back.
std::optional<FileFailure> keepBackup(Pending& p) {
    if (!p.existed)
        return std::nullopt;
    const std::string prefix = temporaryPrefix(p.name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + randomSuffix();
        if (::linkat(p.dir.get(), p.name.c_str(), p.dir.get(), name.c_str(), 0) == 0) {
            p.backupName = name;
            p.backup = Fd(::openat(p.dir.get(), name.c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (p.backup)
                ::flock(p.backup.get(), LOCK_EX | LOCK_NB);
            return std::nullopt;
        }
        // ENOENT: another process renamed over the file between the lookup and the link,
        // which leaves the file looked up without a name; the name holds the next one.
        if (errno != EEXIST && errno != ENOENT)
            return systemFailure(p, errno);
    }
    return systemFailure(p, errno);
}

std::optional<FileFailure> renameFailure(const Pending& p, int err) {
    return writeFailure(p, "berkas di folder \"" + folderText(p.dirText) +
                               "\" tidak dapat diganti (" + systemReason(err) + ")");
}

// Puts the new file in place of the old one; the folder is flushed by the caller.
std::optional<FileFailure> commit(Pending& p) {
    if (p.unnamed) {
        // A file that did not exist gets its name at once; otherwise a name beside it first.
        if (!p.existed) {
            const int err = linkUnnamed(p.tmp.get(), p.dir.get(), p.name);
            if (err == 0) {
                p.replaced = true;
                return std::nullopt;
            }
            if (err != EEXIST)
                return renameFailure(p, err);
        }
        const std::string prefix = temporaryPrefix(p.name);
        for (int attempt = 0; p.tmpName.empty() && attempt < 100; ++attempt) {
            const std::string name = prefix + randomSuffix();
            const int err = linkUnnamed(p.tmp.get(), p.dir.get(), name);
            if (err == 0)
                p.tmpName = name;
            else if (err != EEXIST)
                return renameFailure(p, err);
        }
        if (p.tmpName.empty())
            return renameFailure(p, EEXIST);
    }
    if (::renameat(p.dir.get(), p.tmpName.c_str(), p.dir.get(), p.name.c_str()) != 0) {
        const int err = errno;
        discardTemporary(p);
        return renameFailure(p, err);
    }
    p.tmpName.clear();
    p.replaced = true;
    return std::nullopt;
}

// Undoes a commit: the old file back under its name, or a new name removed again.
std::optional<FileFailure> restore(Pending& p) {
    if (!p.replaced)
        return std::nullopt;
    const bool back = p.backupName.empty() ? ::unlinkat(p.dir.get(), p.name.c_str(), 0) == 0
                                           : ::renameat(p.dir.get(), p.backupName.c_str(),
                                                        p.dir.get(), p.name.c_str()) == 0;
    if (!back)
        return FileFailure{p.fileName, systemReason(errno), FileFailure::Action::Restore};
    p.backupName.clear();
    p.replaced = false;
    return std::nullopt;
}

void finish(Pending& p) {
    discardTemporary(p);
    if (!p.backupName.empty()) {
        struct stat held {};
        struct stat named {};
        if (p.backup && ::fstat(p.backup.get(), &held) == 0 &&
            ::fstatat(p.dir.get(), p.backupName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(held, named))
            ::unlinkat(p.dir.get(), p.backupName.c_str(), 0);
    }
    p.backup.reset();
}

// Puts back the old files of a set that a killed run left unfinished in the folder,
// and removes its journal. A journal cut short was written before any rename.
void recoverUnfinished(int dir) {
    const std::string name = journalName();
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
        return;
    const std::optional<Journal> j = readJournal(dir, name);
    if (j && j->complete) {
        for (const JournalEntry& e : j->entries) {
            struct stat now {};
            const bool there = ::fstatat(dir, e.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
            if (e.backup.empty()) {
                // Made by the set: removed again, but only that very file.
                if (there && static_cast<unsigned long long>(now.st_dev) == e.device &&
                    static_cast<unsigned long long>(now.st_ino) == e.inode)
                    ::unlinkat(dir, e.name.c_str(), 0);
                continue;
            }
            struct stat old {};
            if (::fstatat(dir, e.backup.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(old.st_mode))
                continue;
            if (there && sameFile(now, old))
                ::unlinkat(dir, e.backup.c_str(), 0); // never replaced
            else
                ::renameat(dir, e.backup.c_str(), dir, e.name.c_str());
        }
        ::fsync(dir);
    }
    ::unlinkat(dir, name.c_str(), 0);
    ::fsync(dir);
}

// Writes the journal of the set's files in the folder `dir`; false when it cannot be
// written, and then the set goes on without one.
bool writeJournal(int dir, const std::vector<const Pending*>& files) {
    std::string text = std::string(JOURNAL_HEAD) + "\n";
    for (const Pending* p : files) {
        struct stat st {};
        if (::fstat(p->tmp.get(), &st) != 0)
            return false;
        text += journalWord(p->name) + " " +
                (p->existed ? journalWord(p->backupName) : std::string("-")) + " " +
                std::to_string(static_cast<unsigned long long>(st.st_dev)) + " " +
                std::to_string(static_cast<unsigned long long>(st.st_ino)) + "\n";
    }
    text += std::string(JOURNAL_END) + "\n";
    const std::string name = journalName();
    const Fd fd(
        ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd)
        return false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd.get(), rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::unlinkat(dir, name.c_str(), 0);
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd.get()) != 0) {
        ::unlinkat(dir, name.c_str(), 0);
        return false;
    }
    ::fsync(dir);
    return true;
}

// For the tests of a kill between renames: the renames after which the process ends.
std::optional<std::size_t> killAfterRenames() {
    const char* v = std::getenv("KOLOM_UJI_BUNUH_SETELAH_GANTI");
    if (!v || !*v)
        return std::nullopt;
    return static_cast<std::size_t>(std::strtoul(v, nullptr, 10));
}

bool ownLockFile(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

std::string seconds(std::chrono::milliseconds wait) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    return whole > 0 ? std::to_string(whole) + " detik" : std::to_string(wait.count()) + " ms";
}

} // namespace

namespace {

// Where a write of `path` would land: the folder and name at the end of its links.
struct Destination {
    bool reached = false;
    struct stat folder {};
    std::string name;
    bool exists = false;
    struct stat file {};
};

Destination destinationOf(const fs::path& path) {
    Pending p;
    p.fileName = path.filename().string();
    p.name = p.fileName;
    p.dirText = path.parent_path();
    int err = 0;
    p.dir = openFolder(p.dirText, err);
    Destination d;
    if (!p.dir || resolve(p) || ::fstat(p.dir.get(), &d.folder) != 0)
        return d;
    d.reached = true;
    d.name = p.name;
    d.exists = p.existed;
    d.file = p.old;
    return d;
}

} // namespace

bool leadToSameFile(const fs::path& a, const fs::path& b) {
    const Destination x = destinationOf(a);
    const Destination y = destinationOf(b);
    if (!x.reached || !y.reached)
        return false;
    if (x.exists && y.exists && sameFile(x.file, y.file))
        return true;
    return sameFile(x.folder, y.folder) && x.name == y.name;
}

std::string replacementJournalName() {
    return journalName();
}

std::string folderLockName(int n) {
    std::string name = ".kolom-" + std::to_string(::geteuid());
    if (n > 1)
        name += "-" + std::to_string(n);
    return name + ".lock";
}

namespace {

std::string ownerName(uid_t uid) {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[1024];
    if (::getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name)
        return "\"" + std::string(found->pw_name) + "\" (uid " + std::to_string(uid) + ")";
    return "uid " + std::to_string(uid);
}

} // namespace

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds wait) {
    int err = 0;
    Fd dir = openFolder(folder, err);
    if (!dir)
        return; // the writes say why the folder cannot be reached
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string foreign; // the names passed over, with their owners
    for (;;) {
        // The first of this user's names that no one else has taken.
        std::string name;
        foreign.clear();
        for (int n = 1; n <= FOLDER_LOCK_NAMES && name.empty(); ++n) {
            const std::string candidate = folderLockName(n);
            struct stat named {};
            if (::fstatat(dir.get(), candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                !ownLockFile(named)) {
                foreign += (foreign.empty() ? "" : ", ") +
                           ("\"" + candidate + "\" milik " + ownerName(named.st_uid));
                continue;
            }
            name = candidate;
        }
        if (name.empty())
            break;
        Fd fd(::openat(dir.get(), name.c_str(),
                       O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
        struct stat held {};
        struct stat named {};
        if (!fd) {
            // A folder that cannot take the file cannot take the writes either.
            if (::fstatat(dir.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
                return;
        } else if (::fstat(fd.get(), &held) == 0 && ownLockFile(held)) {
            if ((held.st_mode & 077) != 0)
                ::fchmod(fd.get(), 0600);
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
                // A holder removes the name before it lets go: a lock on a file
                // that has lost its name (or been replaced) locks nothing.
                if (::fstatat(dir.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                    sameFile(held, named)) {
                    dir_ = dir.release();
                    lock_ = fd.release();
                    name_ = name;
                    recoverUnfinished(dir_);
                    return;
                }
                continue;
            }
            foreign.clear();
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        ::usleep(20000);
    }
    const std::string where = "\"" + (folder.empty() ? std::string(".") : folder.string()) + "\"";
    if (!foreign.empty())
        reason_ = "folder sedang dipakai: nama kunci pengguna ini di folder " + where +
                  " sudah dipakai berkas pengguna lain (" + foreign +
                  "); minta pemiliknya menghapus berkas itu";
    else
        reason_ = "folder sedang dipakai oleh program Kolom lain (folder " + where +
                  " masih dikunci setelah ditunggu " + seconds(wait) + ")";
}

FolderLock::~FolderLock() {
    if (lock_ >= 0) {
        // The name goes first, while the lock is still held, so that whoever waits
        // on this file sees that it lost its name and makes a new one.
        struct stat held {};
        struct stat named {};
        if (::fstat(lock_, &held) == 0 &&
            ::fstatat(dir_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(held, named))
            ::unlinkat(dir_, name_.c_str(), 0);
        ::close(lock_);
    }
    if (dir_ >= 0)
        ::close(dir_);
}

FileStamp stampOf(const fs::path& path) {
    int err = 0;
    const Fd dir = openFolder(path.parent_path(), err);
    struct stat st {};
    if (!dir || ::fstatat(dir.get(), path.filename().c_str(), &st, 0) != 0)
        return {};
    return stampFrom(st);
}

WindowLock::WindowLock(const fs::path& folder) {
    int err = 0;
    Fd dir = openFolder(folder, err);
    if (!dir)
        return;
    // The folder itself is locked: no file is left in it, and a lock that only tells
    // that a window is open can hold up nothing.
    if (::flock(dir.get(), LOCK_EX | LOCK_NB) != 0) {
        other_ = errno == EWOULDBLOCK;
        return;
    }
    dir_ = dir.release();
}

WindowLock::~WindowLock() {
    if (dir_ >= 0)
        ::close(dir_);
}

ReadResult readWholeFile(const fs::path& given, std::size_t limit) {
    ReadResult r;
    // "sub/" names the folder sub, which is then refused as no file.
    fs::path path = given;
    while (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    const bool root = !path.has_filename();
    const std::string fileName = root ? path.string() : path.filename().string();
    auto fail = [&](std::string reason) {
        r.failure = FileFailure{fileName, std::move(reason), FileFailure::Action::Read};
        return r;
    };
    int err = 0;
    const Fd dir = openFolder(root ? path : path.parent_path(), err);
    if (!dir) {
        if (err == ENOENT)
            return r;
        return fail("folder \"" + folderText(path.parent_path()) + "\" tidak dapat dibuka (" +
                    systemReason(err) + ")");
    }
    // Without O_NONBLOCK a FIFO would wait for a writer.
    const char* const name = root ? "." : fileName.c_str();
    const Fd fd(::openat(dir.get(), name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        err = errno;
        struct stat st {};
        const bool named = ::fstatat(dir.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (err == ENOENT && !(named && S_ISLNK(st.st_mode)))
            return r;
        r.exists = true;
        if (err == ENOENT) {
            std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1,
                               '\0');
            const ssize_t n = ::readlinkat(dir.get(), name, target.data(), target.size());
            target.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            return fail("tautan simbolik ke \"" + target + "\" menunjuk ke berkas yang tidak ada");
        }
        if (named && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return fail(kindOf(st.st_mode));
        return fail(systemReason(err));
    }
    r.exists = true;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(systemReason(errno));
    if (!S_ISREG(st.st_mode))
        return fail(kindOf(st.st_mode));
    // "U.csv/" asks for a folder; the system would refuse it too (ENOTDIR).
    r.stamp = stampFrom(st);
    if (path != given)
        return fail("nama \"" + fileName +
                    "/\" diakhiri \"/\", tanda sebuah folder, tetapi itu berkas biasa");
    // Room for all of it at once: growing by doubling would hold two copies at the end.
    const std::size_t expected =
        std::min(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0), limit);
    r.bytes.reserve(expected < limit ? expected + 1 : expected);
    char buf[65536];
    while (r.bytes.size() <= limit) {
        // One byte past the limit tells a longer file from one of exactly that size.
        const std::size_t room = limit - r.bytes.size();
        const std::size_t want = room >= sizeof buf ? sizeof buf : room + 1;
        const ssize_t n = ::read(fd.get(), buf, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(systemReason(errno));
        }
        if (n == 0)
            break;
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    if (r.bytes.size() > limit) {
        r.bytes.resize(limit);
        r.truncated = true;
    }
    return r;
}

namespace {

// The locks of the folders the files are named in, taken in one order, so that
// two replacements that need the same two folders cannot wait on each other.
struct FolderLocks {
    std::vector<std::unique_ptr<FolderLock>> held;
    std::string busy; // why one could not be had; then none is held
};

FolderLocks lockFolders(const std::vector<FileContent>& files) {
    struct Folder {
        dev_t dev;
        ino_t ino;
        fs::path path;
    };
    std::vector<Folder> folders;
    for (const FileContent& f : files) {
        int err = 0;
        const Fd dir = openFolder(f.path.parent_path(), err);
        struct stat st {};
        if (!dir || ::fstat(dir.get(), &st) != 0)
            continue;
        const bool known = std::any_of(folders.begin(), folders.end(), [&](const Folder& k) {
            return k.dev == st.st_dev && k.ino == st.st_ino;
        });
        if (!known)
            folders.push_back({st.st_dev, st.st_ino, f.path.parent_path()});
    }
    std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
        return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino;
    });
    FolderLocks out;
    for (const Folder& k : folders) {
        auto lock = std::make_unique<FolderLock>(k.path);
        if (lock->busy()) {
            out.busy = lock->reason();
            out.held.clear();
            return out;
        }
        out.held.push_back(std::move(lock));
    }
    return out;
}

FileFailure busyFailure(const FileContent& f, const std::string& reason) {
    return FileFailure{f.path.filename().string(), reason, FileFailure::Action::Write};
}

} // namespace

MovedAside moveAside(const fs::path& path, std::string_view stem, std::string_view extension) {
    MovedAside moved;
    const std::string fileName = path.filename().string();
    auto fail = [&](std::string reason) {
        moved.failure = FileFailure{fileName, std::move(reason), FileFailure::Action::Write};
        return moved;
    };
    int err = 0;
    const Fd dir = openFolder(path.parent_path(), err);
    if (!dir)
        return fail("folder \"" + folderText(path.parent_path()) + "\" tidak dapat dibuka (" +
                    systemReason(err) + ")");
    const FolderLock lock(path.parent_path());
    if (lock.busy())
        return fail(lock.reason());
    constexpr int MAX_TRIES = 1000;
    for (int n = 1; n <= MAX_TRIES; ++n) {
        std::string name(stem);
        if (n > 1)
            name += "-" + std::to_string(n);
        name += extension;
        if (::renameat2(dir.get(), fileName.c_str(), dir.get(), name.c_str(), RENAME_NOREPLACE) ==
            0) {
            ::fsync(dir.get());
            moved.name = name;
            return moved;
        }
        err = errno;
        // A file system without the no-replace rename: a hard link never replaces either.
        if (err == EINVAL || err == ENOSYS) {
            if (::linkat(dir.get(), fileName.c_str(), dir.get(), name.c_str(), 0) == 0) {
                if (::unlinkat(dir.get(), fileName.c_str(), 0) != 0) {
                    err = errno;
                    ::unlinkat(dir.get(), name.c_str(), 0);
                    return fail(systemReason(err));
                }
                ::fsync(dir.get());
                moved.name = name;
                return moved;
            }
            err = errno;
        }
        if (err != EEXIST)
            return fail("tidak dapat diberi nama \"" + name + "\" (" + systemReason(err) + ")");
    }
    return fail("semua nama " + std::string(stem) + "-2" + std::string(extension) + " sampai -" +
                std::to_string(MAX_TRIES) + " sudah dipakai");
}

std::vector<FileFailure> replaceEachFile(const std::vector<FileContent>& files) {
    std::vector<FileFailure> failures;
    const FolderLocks locks = lockFolders(files);
    if (!locks.busy.empty()) {
        for (const FileContent& f : files)
            failures.push_back(busyFailure(f, locks.busy));
        return failures;
    }
    for (const FileContent& f : files) {
        std::optional<FileFailure> fail;
        Pending p = prepare(f, fail);
        if (!fail)
            fail = commit(p);
        finish(p);
        flushFolder(p);
        if (fail)
            failures.push_back(*fail);
    }
    return failures;
}

std::vector<FileFailure> replaceAllOrNothing(const std::vector<FileContent>& files) {
    std::vector<FileFailure> failures;
    const FolderLocks locks = lockFolders(files);
    if (!locks.busy.empty()) {
        // Nothing is written; the first file's failure says why.
        if (!files.empty())
            failures.push_back(busyFailure(files.front(), locks.busy));
        return failures;
    }
    std::vector<Pending> pending;
    pending.reserve(files.size());
    for (const FileContent& f : files) {
        std::optional<FileFailure> fail;
        pending.push_back(prepare(f, fail));
        if (fail)
            failures.push_back(*fail);
    }
    // Each old file keeps a second name, and each folder's journal names them, before
    // the first rename: a kill between the renames can then be undone by the next run.
    std::vector<int> journalled;
    if (failures.empty() && pending.size() > 1) {
        for (Pending& p : pending)
            if (auto fail = keepBackup(p)) {
                failures.push_back(*fail);
                break;
            }
        for (std::size_t i = 0; failures.empty() && i < pending.size(); ++i) {
            struct stat here {};
            if (::fstat(pending[i].dir.get(), &here) != 0)
                continue;
            std::vector<const Pending*> inFolder;
            bool first = true;
            for (std::size_t k = 0; k < pending.size(); ++k) {
                struct stat st {};
                if (::fstat(pending[k].dir.get(), &st) != 0 || !sameFile(st, here))
                    continue;
                first = first && k >= i;
                inFolder.push_back(&pending[k]);
            }
            if (first && writeJournal(pending[i].dir.get(), inFolder))
                journalled.push_back(pending[i].dir.get());
        }
    }
    const std::optional<std::size_t> killAfter = killAfterRenames();
    if (failures.empty()) {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (killAfter && *killAfter == i)
                std::raise(SIGKILL);
            Pending& p = pending[i];
            std::optional<FileFailure> fail = commit(p);
            if (!fail)
                continue;
            failures.push_back(*fail);
            for (std::size_t j = i; j-- > 0;) {
                if (auto lost = restore(pending[j]))
                    failures.push_back(*lost);
            }
            break;
        }
        if (killAfter && *killAfter == pending.size())
            std::raise(SIGKILL);
    }
    // The set is whole, or undone: its journals go before its second names.
    for (int dir : journalled) {
        ::fsync(dir);
        ::unlinkat(dir, journalName().c_str(), 0);
    }
    // The second names go before the flush, so that a kill during it leaves none. Each
    // folder is flushed once, however many of the files it holds.
    for (Pending& p : pending)
        finish(p);
    std::vector<std::pair<dev_t, ino_t>> flushed;
    for (const Pending& p : pending) {
        if (!p.dir)
            continue;
        struct stat st {};
        if (::fstat(p.dir.get(), &st) == 0) {
            const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
            if (std::find(flushed.begin(), flushed.end(), id) != flushed.end())
                continue;
            flushed.push_back(id);
        }
        flushFolder(p);
    }
    return failures;
}

} // namespace kolom
