#pragma once
// Whole-file reads and replacements in the working folder.
//
// A file is replaced by writing a temporary file beside it and renaming that
// over the old one, so a failure leaves the old file exactly as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolom {

struct FileFailure {
    std::string fileName; // as the user knows it, e.g. "Kolom.out"
    std::string reason;   // the system's reason
    // "Berkas "<name>" tidak dapat ditulis: <reason>. …"
    std::string message() const;
};

struct ReadResult {
    bool exists = false;
    std::string bytes;
    std::optional<FileFailure> failure; // set when the file exists but cannot be read
};

ReadResult readWholeFile(const std::filesystem::path& path);

struct FileContent {
    std::filesystem::path path;
    std::string bytes;
};

// Replaces each file on its own; returns one failure per file that could not be written.
std::vector<FileFailure> replaceEachFile(const std::vector<FileContent>& files);

// Writes every temporary file first and renames only when all were written, so
// that a failure changes none of the files.
std::vector<FileFailure> replaceAllOrNothing(const std::vector<FileContent>& files);

} // namespace kolom
