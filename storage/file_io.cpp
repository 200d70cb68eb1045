#include "storage/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolom {

namespace fs = std::filesystem;

std::string FileFailure::message() const {
    return "Berkas \"" + fileName + "\" tidak dapat ditulis: " + reason +
           ". Berkas lama tidak diubah.";
}

namespace {

std::string systemReason(int err) {
    return std::strerror(err);
}

FileFailure failure(const fs::path& path, int err) {
    return FileFailure{path.filename().string(), systemReason(err)};
}

// A temporary name beside the target, unique to this process.
fs::path temporaryFor(const fs::path& path) {
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    return tmp;
}

// Writes the bytes to a new temporary file.
std::optional<FileFailure> writeTemporary(const fs::path& target, const fs::path& tmp,
                                          std::string_view bytes) {
    // What an in-place rewrite would have refused is refused before anything is written:
    // a folder of that name, or a file the user made read-only.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return failure(target, EISDIR);
        if (::access(target.c_str(), W_OK) != 0)
            return failure(target, errno);
    }
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return failure(target, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return failure(target, err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(target, err);
    }
    return std::nullopt;
}

std::optional<FileFailure> renameOver(const fs::path& target, const fs::path& tmp) {
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(target, err);
    }
    return std::nullopt;
}

} // namespace

ReadResult readWholeFile(const fs::path& path) {
    ReadResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            r.failure = FileFailure{path.filename().string(), systemReason(errno)};
        return r;
    }
    r.exists = true;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r.failure = FileFailure{path.filename().string(), systemReason(errno)};
            break;
        }
        if (n == 0)
            break;
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

std::vector<FileFailure> replaceEachFile(const std::vector<FileContent>& files) {
    std::vector<FileFailure> failures;
    for (const FileContent& f : files) {
        const fs::path tmp = temporaryFor(f.path);
        auto fail = writeTemporary(f.path, tmp, f.bytes);
        if (!fail)
            fail = renameOver(f.path, tmp);
        if (fail)
            failures.push_back(*fail);
    }
    return failures;
}

std::vector<FileFailure> replaceAllOrNothing(const std::vector<FileContent>& files) {
    std::vector<FileFailure> failures;
    std::vector<fs::path> written;
    for (const FileContent& f : files) {
        const fs::path tmp = temporaryFor(f.path);
        if (auto fail = writeTemporary(f.path, tmp, f.bytes))
            failures.push_back(*fail);
        else
            written.push_back(tmp);
    }
    if (!failures.empty()) {
        for (const fs::path& tmp : written)
            ::unlink(tmp.c_str());
        return failures;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto fail = renameOver(files[i].path, written[i]))
            failures.push_back(*fail);
    }
    return failures;
}

} // namespace kolom
