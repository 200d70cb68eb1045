#pragma once
// A folder whose absolute name exceeds PATH_MAX, below a given folder.

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kolom::testing {

namespace fs = std::filesystem;

// A folder whose absolute name exceeds PATH_MAX, made and removed one level at a time.
class DeepFolder {
public:
    explicit DeepFolder(const fs::path& base) : base_(base) {
        const std::string part(200, 'd');
        int fd = ::open(base.c_str(), O_PATH | O_DIRECTORY);
        for (int level = 0; level < 25 && fd >= 0; ++level) {
            ::mkdirat(fd, part.c_str(), 0755);
            const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY);
            ::close(fd);
            fd = next;
            path_ /= part;
        }
        ::close(fd);
    }
    ~DeepFolder() {
        // From the bottom up, each level by its descriptor.
        std::vector<int> fds{::open(base_.c_str(), O_RDONLY | O_DIRECTORY)};
        for (const fs::path& part : path_)
            fds.push_back(::openat(fds.back(), part.c_str(), O_RDONLY | O_DIRECTORY));
        for (std::size_t i = fds.size(); i-- > 1;) {
            removeFiles(fds[i]);
            ::unlinkat(fds[i - 1], std::next(path_.begin(), static_cast<long>(i - 1))->c_str(),
                       AT_REMOVEDIR);
        }
        for (int fd : fds)
            ::close(fd);
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;
    // The folder's absolute name, longer than PATH_MAX.
    fs::path absolute() const { return base_ / path_; }
    // Its name below the base folder, one component a level.
    const fs::path& relative() const { return path_; }

private:
    fs::path base_;
    fs::path path_;

    // The files of a folder, which holds no folder but the next level.
    static void removeFiles(int dir) {
        const int listing = ::dup(dir);
        DIR* d = ::fdopendir(listing);
        if (!d)
            return;
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(d))
            if (e->d_type != DT_DIR)
                names.emplace_back(e->d_name);
        ::closedir(d);
        for (const std::string& n : names)
            ::unlinkat(dir, n.c_str(), 0);
    }
};

} // namespace kolom::testing
