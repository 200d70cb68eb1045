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
    };
    std::string fileName; // as the user knows it, e.g. "Kolom.out"
    std::string reason;   // the cause, in the system's words or naming the folder
    Action action = Action::Write;
    // "Berkas "<name>" tidak dapat ditulis: <reason>. Berkas lama tidak diubah.",
    // "Berkas "<name>" tidak dapat dibaca: <reason>." or
    // "Berkas "<name>" sudah diganti, tetapi berkas lama tidak dapat dikembalikan: <reason>."
    std::string message() const;
};

struct ReadResult {
    bool exists = false; // a name is there, even a dangling link or a FIFO
    std::string bytes;
    bool truncated = false;             // the file holds more than the limit; bytes is its prefix
    std::optional<FileFailure> failure; // set when the name exists but cannot be read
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
};

// Replaces each file on its own; returns one failure per file that could not be written.
std::vector<FileFailure> replaceEachFile(const std::vector<FileContent>& files);

// Writes every temporary file first and renames only when all were written; a
// rename that fails after others succeeded puts the files already replaced back.
// A failure therefore changes none of the files.
std::vector<FileFailure> replaceAllOrNothing(const std::vector<FileContent>& files);

// The prefix of the temporary and backup names beside `fileName`; files of that
// prefix that no running replacement holds are removed by the next replacement.
std::string temporaryPrefix(std::string_view fileName);

} // namespace kolom
