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
};

KolomIniParse parseKolomIni(std::string_view bytes);

// The whole file's text, every key written, CR LF line ends.
std::string renderKolomIni(const Kelangsingan& s);

struct KolomIniRead {
    Kelangsingan kelangsingan; // the defaults when the file is missing or refused
    std::vector<std::string> errors;
};

// Reads the file at path; a missing file gives the defaults.
KolomIniRead readKolomIni(const std::filesystem::path& path);

// Replaces the file whole; a failure leaves the old file as it was. Expects settings
// that parseKolomIni would accept back.
std::optional<FileFailure> writeKolomIni(const std::filesystem::path& path, const Kelangsingan& s);

} // namespace kolom
