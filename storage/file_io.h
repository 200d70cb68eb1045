#pragma once
// Whole-file reads and replacements in the working folder.
//
// A file is replaced by writing a temporary file beside it and renaming that
// over the old one, so a failure leaves the old file exactly as it was. The
// temporary file is created exclusively and never through a link: unnamed
// (O_TMPFILE) where the file system allows it, else under a random name. It is
// flushed to the device before the rename, and the folder after it. The new
// file keeps the old one's permission bits, and its owner and group where the
// process may set them; a link keeps being a link, and the file it points to is
// replaced. Every folder is reached through a descriptor, so a working folder
// whose absolute name exceeds PATH_MAX works as any other.
//
// Every replacement holds the lock of the folders it writes in (FolderLock), so
// that two programs writing one folder take turns and the files of one run are
// never mixed with those of another.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolom {

struct FileFailure {
    enum class Action {
        Write,   // the old file is unchanged
        Read,    // the file could not be read
        Restore, // the file was replaced, and putting the old one back failed
        Changed, // another program changed the file since it was read; it is unchanged
    };
    std::string fileName; // as the user knows it, e.g. "Kolom.out"
    std::string reason;   // the cause, in the system's words or naming the folder
    Action action = Action::Write;
    // "Berkas "<name>" tidak dapat ditulis: <reason>. Berkas lama tidak diubah.",
    // "Berkas "<name>" tidak dapat dibaca: <reason>." or
    // "Berkas "<name>" sudah diganti, tetapi berkas lama tidak dapat dikembalikan: <reason>."
    // or "Berkas "<name>" sudah diubah program lain sejak dibaca; berkas itu tidak ditimpa."
    std::string message() const;
};

// What a file was when it was read: enough to tell that another program has written,
// replaced or removed it since. The change time is set by the system on every change,
// so that also a write that keeps the size and puts the modification time back shows.
struct FileStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0;
    long long size = 0;
    long long modifiedNs = 0, changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file a name leads to now (through links); not there: exists false.
FileStamp stampOf(const std::filesystem::path& path);

struct ReadResult {
    bool exists = false; // a name is there, even a dangling link or a FIFO
    std::string bytes;
    bool truncated = false;             // the file holds more than the limit; bytes is its prefix
    std::optional<FileFailure> failure; // set when the name exists but cannot be read
    FileStamp stamp;                    // the file as it was read
};

// Reads a regular file, at most `limit` bytes of it. A FIFO, device, socket or
// folder is refused without being read or waited on, and so is a dangling link.
ReadResult readWholeFile(const std::filesystem::path& path,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());

// Where moveAside put a file: its new name in the same folder, or why it stayed.
struct MovedAside {
    std::string name;
    std::optional<FileFailure> failure;
};

// Renames the file at `path` within its folder to `stem + extension`, or when that name is
// taken to `stem + "-2" + extension`, "-3" and so on: an existing name is never replaced.
// A link is renamed as the link; what it points to stays as it is.
MovedAside moveAside(const std::filesystem::path& path, std::string_view stem,
                     std::string_view extension);

struct FileContent {
    std::filesystem::path path;
    std::string bytes;
    // When set, the file is replaced only while it is still what was read (checked under
    // the folder's lock); otherwise the failure is Action::Changed.
    std::optional<FileStamp> unchangedSince = std::nullopt;
};

// The lock of a folder, held while its files are replaced. It is a file of the
// user's own in the folder, made by the holder and readable by nobody else, so that
// no other user can hold it (a lock on a file that others may read, such as
// "Kolom.out", could be held by anyone who reads it); its name is removed when it is
// let go, and one left by a killed process is taken over. Each user has a name of
// their own (folderLockName), so that another user's lock, left in a sticky folder
// where it cannot be removed, holds up nobody else. A name there that is not such a
// file of this user (planted by another user) is passed over for the next of the
// user's names, FOLDER_LOCK_NAMES in all; the reason names the owners when all are
// taken. Where the folder cannot take a new file (no write permission, a read-only or
// full device) nothing is locked: no write can succeed there either, and the writes
// report why.
inline constexpr std::string_view FOLDER_LOCK_NAME = ".kolom.lock"; // of earlier versions
inline constexpr int FOLDER_LOCK_NAMES = 8;
inline constexpr std::chrono::milliseconds FOLDER_LOCK_WAIT{5000};

// ".kolom-<uid>.lock" for the first name of this user, ".kolom-<uid>-<n>.lock" after it.
std::string folderLockName(int n = 1);

class FolderLock {
public:
    // Waits at most `wait` for another holder to let go.
    explicit FolderLock(const std::filesystem::path& folder,
                        std::chrono::milliseconds wait = FOLDER_LOCK_WAIT);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another holder kept the lock for the whole wait; nothing may be written.
    bool busy() const noexcept { return !reason_.empty(); }
    // Why, for a write failure: "folder sedang dipakai …".
    const std::string& reason() const noexcept { return reason_; }
    // Whether this process holds the lock (false also where nothing could be locked).
    bool held() const noexcept { return lock_ >= 0; }

private:
    int dir_ = -1;
    int lock_ = -1;
    std::string name_; // of the file held
    std::string reason_;
};

// What a window holds on its working folder while it is open, so that a second window on
// that folder can tell: a lock of the folder itself, which leaves no file and stops no
// write. The batch runner takes no such lock.
class WindowLock {
public:
    explicit WindowLock(const std::filesystem::path& folder);
    ~WindowLock();
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;
    // Another window holds the folder.
    bool otherOpen() const noexcept { return other_; }

private:
    int dir_ = -1;
    bool other_ = false;
};

// Replaces each file on its own; returns one failure per file that could not be written.
std::vector<FileFailure> replaceEachFile(const std::vector<FileContent>& files);

// Writes every temporary file first and renames only when all were written; a
// rename that fails after others succeeded puts the files already replaced back.
// A failure therefore changes none of the files. Before the first rename each
// folder gets a journal of the set (replacementJournalName), so that a process
// killed between the renames leaves a set that the next holder of the folder's lock
// puts back as it was; the old files it keeps are never swept meanwhile.
// KOLOM_UJI_BUNUH_SETELAH_GANTI=N in the environment, for the tests only, ends the
// process with SIGKILL after N renames.
std::vector<FileFailure> replaceAllOrNothing(const std::vector<FileContent>& files);

// ".kolom-<uid>.jurnal": the journal of an unfinished set of this user.
std::string replacementJournalName();

// The prefix of the temporary and backup names beside `fileName`; files of such
// a name that no running replacement holds are removed by the next replacement
// in that folder, whichever file it writes.
std::string temporaryPrefix(std::string_view fileName);

// Whether two names lead to the same file, now or once written: the same file
// (also through links or as hard links), or links that end at the same name in
// the same folder. Names whose folder cannot be reached lead nowhere alike.
bool leadToSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace kolom
