#pragma once
// The column settings beside the fourteen inputs, "kolom.ini": UTF-8 text in INI form.
// Section [kelangsingan] holds the slenderness settings, one key = value a line:
//   aktif = ya|tidak, lu (mm), kx, ky, bergoyang_x = ya|tidak, bergoyang_y = ya|tidak,
//   beta_dns, ei = a|b
// A missing key takes its default; lines starting with ';' or '#' are comments; other
// sections are left to their readers.

#include "engine/kelangsingan.h"
#include "storage/file_io.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

inline constexpr std::string_view KOLOM_INI_FILE_NAME = "kolom.ini";
// A larger file is refused unread.
inline constexpr std::size_t MAX_KOLOM_INI_BYTES = 64 * 1024;

struct KolomIniParse {
    Kelangsingan kelangsingan;
    std::vector<std::string> errors; // each names the line and the key; non-empty: refused
    // Lines that look meant for [kelangsingan] but are not read as its keys (outside the
    // section: no header, a misspelt one, a second BOM); each names the line.
    std::vector<std::string> warnings;
};

KolomIniParse parseKolomIni(std::string_view bytes);

// The whole file's text, every key written, CR LF line ends.
std::string renderKolomIni(const Kelangsingan& s);

// The text `old` with the keys of [kelangsingan] set to `s`: a key whose value already
// reads as the setting keeps its line, another gets the new value after its "=", a
// missing key that differs from its default is added at the end of the section (a
// section is added at the end when there is none). Every other line, comments and other
// sections included, stays byte for byte, with the file's own line ends.
std::string updateKolomIni(std::string_view old, const Kelangsingan& s);

struct KolomIniRead {
    Kelangsingan kelangsingan; // the defaults when the file is missing or refused
    std::vector<std::string> errors;
    std::vector<std::string> warnings; // each names the file and the line
    FileStamp stamp;                   // the file as read; exists false when missing
};

// Reads the file at path; a missing file gives the defaults.
KolomIniRead readKolomIni(const std::filesystem::path& path);

// Sets the keys of [kelangsingan] in the file (updateKolomIni), replacing it whole; writes
// nothing when the file already holds the settings. A file that cannot be parsed is
// written anew. With `readAs`, the file must still be as it was read, else nothing is
// written and the failure is FileFailure::Action::Changed. A failure leaves the old file
// as it was. Expects settings that parseKolomIni would accept back.
std::optional<FileFailure> writeKolomIni(const std::filesystem::path& path, const Kelangsingan& s,
                                         const std::optional<FileStamp>& readAs = std::nullopt);

} // namespace kolom
