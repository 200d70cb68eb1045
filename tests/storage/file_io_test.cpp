/*
 * Exercises how whole files are replaced, read, moved aside and guarded by a folder lock, on a
 * real file system inside temporary folders. Most tests build a folder, call the storage functions
 * and then check three things: the returned failures, the bytes on disk, and the number of
 * entries, which reveals a leftover temporary or lock file. Steps that change process-wide state,
 * could block, or could kill the process run in a child that hands back a string, and the parent
 * asserts on that string. Two replacement policies are compared throughout: replaceEachFile goes
 * on past a failed file, while replaceAllOrNothing leaves the old state if one fails. Tests that
 * depend on privileges skip themselves when the process has too many or too few.
 */
#include "storage/file_io.h"

#include "child_process.h"
#include "deep_folder.h"
#include "temp_folder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kolom {
namespace {

namespace fs = std::filesystem;
using testing::inChild;
using testing::TempFolder;

// Uses lstat, so a symbolic link is reported as a link and not as what it leads to. The result of
// lstat is not checked: for a path that does not exist the zeroed struct gives mode 0, which
// matches none of the S_IS tests.
mode_t modeOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode;
}

TEST(ReplaceFiles, ReplacesWholeAndLeavesNoTemporaryFile) {
    TempFolder dir;
    // The old content is longer than the new, so writing over it in place without cutting it off
    // would leave a visible tail. b.txt does not exist yet, which covers creation in the same
    // call.
    dir.write("a.txt", "a much longer old content\r\n");
    const auto failures =
        replaceEachFile({{dir.path() / "a.txt", "new"}, {dir.path() / "b.txt", "b"}});
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(dir.read("a.txt"), "new");
    EXPECT_EQ(dir.read("b.txt"), "b");
    // Exactly a.txt and b.txt: a temporary file left behind would make it three.
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(ReplaceFiles, AFolderInTheWayFailsWithItsNameAndKeepsTheOtherFile) {
    TempFolder dir;
    // A folder cannot be replaced by a file, which makes the first of the two entries fail while
    // the second could succeed.
    std::filesystem::create_directory(dir.path() / "Kolom.out");
    dir.write("default.txt", "old");
    const std::vector<FileContent> files = {{dir.path() / "Kolom.out", "report"},
                                            {dir.path() / "default.txt", "new"}};

    const auto each = replaceEachFile(files);
    ASSERT_EQ(each.size(), 1u);
    EXPECT_EQ(each[0].fileName, "Kolom.out");
    EXPECT_FALSE(each[0].reason.empty());
    EXPECT_NE(each[0].message().find("\"Kolom.out\""), std::string::npos);
    // The failure of the first file does not stop the second one under this policy.
    EXPECT_EQ(dir.read("default.txt"), "new");
    EXPECT_EQ(dir.entryCount(), 2u);

    // Back to the old content, since the call above has already written "new" and an unchanged
    // file could not be told from a rewritten one.
    dir.write("default.txt", "old");
    const auto together = replaceAllOrNothing(files);
    // One failure for two files: only the file that is at fault is reported, although default.txt
    // is not written either.
    ASSERT_EQ(together.size(), 1u);
    EXPECT_EQ(dir.read("default.txt"), "old");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Kolom.out"));
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(ReplaceFiles, AllOrNothingWritesNothingWhenTheFolderIsMissing) {
    TempFolder dir;
    const auto missing = dir.path() / "nowhere";
    const auto failures =
        replaceAllOrNothing({{missing / "Kolom.out", "r"}, {missing / "default.txt", "d"}});
    // Here both files are reported, because each of them lacks its folder. The folder itself must
    // not be created on the way.
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(ReplaceFiles, ReadOnlyFilesAndFoldersAreKept) {
    if (!testing::permissionsAreEnforced())
        GTEST_SKIP() << "running as root";
    TempFolder dir;
    dir.write("default.txt", "old");
    ::chmod((dir.path() / "default.txt").c_str(), 0444);
    // The folder is still writable, and renaming over a file needs only that. So a replacement by
    // rename would succeed here unless the file's own write permission is looked at as well.
    auto failures = replaceEachFile({{dir.path() / "default.txt", "new"}});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(dir.read("default.txt"), "old");

    ::chmod((dir.path() / "default.txt").c_str(), 0644);
    ::chmod(dir.path().c_str(), 0555);
    // Now the reverse: the file is writable but its folder is not. The folder gets its mode back
    // before the assertion, because a failing ASSERT returns at once and would leave it at 0555.
    failures = replaceEachFile({{dir.path() / "default.txt", "new"}});
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(dir.read("default.txt"), "old");
}

TEST(ReadWholeFile, MissingFileIsNotAFailure) {
    TempFolder dir;
    const ReadResult none = readWholeFile(dir.path() / "default.txt");
    EXPECT_FALSE(none.exists);
    // Absence is told by exists alone; a caller that looks only at failure would take a file that
    // is not there for an empty one.
    EXPECT_FALSE(none.failure);
    // The length is given because a plain literal would end at the NUL byte, leaving "a". The file
    // must come back with its three bytes.
    dir.write("default.txt", std::string("a\0b", 3));
    const ReadResult some = readWholeFile(dir.path() / "default.txt");
    EXPECT_TRUE(some.exists);
    EXPECT_EQ(some.bytes, std::string("a\0b", 3));
}

// Links planted where the temporary files of earlier versions were put, and at
// the prefix of the present ones: a replacement writes through none of them.
TEST(ReplaceFiles, PlantedLinksAtTemporaryNamesLeaveTheirTargetsUntouched) {
    TempFolder dir;
    TempFolder elsewhere;
    elsewhere.write("victim", "precious");
    const fs::path victim = elsewhere.path() / "victim";
    const std::string pid = std::to_string(::getpid());
    // Two names are built from this process's id, which can be foreseen, and two from the present
    // prefix followed by twelve hexadecimal digits.
    const std::vector<std::string> planted = {"Kolom.out.tmp" + pid, "default.txt.tmp" + pid,
                                              temporaryPrefix("Kolom.out") + "000000000000",
                                              temporaryPrefix("default.txt") + "ffffffffffff"};
    for (const std::string& name : planted)
        fs::create_symlink(victim, dir.path() / name);
    dir.write("Kolom.out", "old");

    // In the first round default.txt is created, in the second it is replaced, so both ways are
    // tried with the links in place.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(replaceAllOrNothing({{dir.path() / "Kolom.out", "report"},
                                         {dir.path() / "default.txt", "inputs"}})
                        .empty());
        EXPECT_TRUE(replaceEachFile({{dir.path() / "Kolom.out", "report"}}).empty());
    }
    EXPECT_EQ(elsewhere.read("victim"), "precious");
    // The links must also survive the sweep of stale temporary files, although two of them have
    // names of the form that is swept when a regular file bears it.
    for (const std::string& name : planted)
        EXPECT_TRUE(fs::is_symlink(dir.path() / name)) << name;
    EXPECT_EQ(dir.read("Kolom.out"), "report");
    // The two written files and the four links make six entries.
    EXPECT_EQ(dir.entryCount(), 2u + planted.size());
}

TEST(ReplaceFiles, ThePermissionBitsAreKept) {
    TempFolder dir;
    // 0664 and 0751 are the telling cases: a file created with mode 0664 under a umask of 022 ends
    // up as 0644, so the mode has to be set apart from the creation.
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"shared", 0664}, {"private", 0600}, {"readable", 0644}, {"odd", 0751}};
    for (const auto& c : cases) {
        dir.write(c.name, "old");
        ASSERT_EQ(::chmod((dir.path() / c.name).c_str(), c.mode), 0);
        EXPECT_TRUE(replaceEachFile({{dir.path() / c.name, "new"}}).empty());
        // The mask 07777 drops the file type, which st_mode carries in its higher bits, and keeps
        // set-user-ID, set-group-ID and sticky along with the permissions.
        EXPECT_EQ(modeOf(dir.path() / c.name) & 07777, c.mode) << c.name;
        EXPECT_EQ(dir.read(c.name), "new");
    }
    // A new file gets the usual mode of a new file.
    const mode_t mask = ::umask(022);
    // The umask belongs to the whole process, so it is fixed just for this call and then put back.
    // With 022 the usual 0666 becomes 0644.
    EXPECT_TRUE(replaceEachFile({{dir.path() / "fresh", "x"}}).empty());
    ::umask(mask);
    EXPECT_EQ(modeOf(dir.path() / "fresh") & 07777, 0644u);
}

TEST(ReplaceFiles, OwnerAndGroupAreKeptWhereTheProcessMaySetThem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempFolder dir;
    dir.write("default.txt", "old");
    // The process is root, so a replacement file would belong to user 0 unless the old owner and
    // group are carried over to it.
    ASSERT_EQ(::chown((dir.path() / "default.txt").c_str(), 65534, 65534), 0);
    EXPECT_TRUE(replaceAllOrNothing({{dir.path() / "default.txt", "new"}}).empty());
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "default.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(dir.read("default.txt"), "new");
}

TEST(ReplaceFiles, ALinkStaysALinkAndTheFileItPointsToIsReplaced) {
    TempFolder dir;
    TempFolder elsewhere;
    fs::create_directory(dir.path() / "data");
    dir.write("data/inputs.txt", "old inputs");
    ::chmod((dir.path() / "data/inputs.txt").c_str(), 0600);
    elsewhere.write("report.txt", "old report");
    // A relative target counts from the folder of the link, not from the working directory, so
    // following it needs the link's own parent.
    fs::create_symlink("data/inputs.txt", dir.path() / "default.txt");       // relative
    fs::create_symlink(elsewhere.path() / "report.txt", dir.path() / "hop"); // absolute
    // Kolom.out leads to hop, and hop to report.txt in another folder. The file to be replaced is
    // the last one, so its temporary file has nothing to do with the folder of the first link.
    fs::create_symlink("hop", dir.path() / "Kolom.out");                     // two hops

    // Both policies have the same signature, so one loop runs them in turn. The second pass starts
    // from what the first left, which must still be links.
    for (auto replace : {replaceEachFile, replaceAllOrNothing}) {
        EXPECT_TRUE(
            replace({{dir.path() / "Kolom.out", "report"}, {dir.path() / "default.txt", "inputs"}})
                .empty());
        EXPECT_TRUE(fs::is_symlink(dir.path() / "Kolom.out"));
        EXPECT_TRUE(fs::is_symlink(dir.path() / "default.txt"));
        // The link keeps its text as well: it still reads as the relative path, not as a resolved
        // one.
        EXPECT_EQ(fs::read_symlink(dir.path() / "default.txt"), "data/inputs.txt");
        EXPECT_EQ(dir.read("data/inputs.txt"), "inputs");
        EXPECT_EQ(elsewhere.read("report.txt"), "report");
        EXPECT_EQ(modeOf(dir.path() / "data/inputs.txt") & 07777, 0600u);
    }
    // data, default.txt, hop and Kolom.out; inputs.txt lies inside data and is not counted. The
    // other folder holds just its report, so no temporary file remains beside a link's target.
    EXPECT_EQ(dir.entryCount(), 4u);
    EXPECT_EQ(elsewhere.entryCount(), 1u);

    // A dangling link is written through: the file it names is created.
    fs::remove(dir.path() / "data/inputs.txt");
    EXPECT_TRUE(replaceEachFile({{dir.path() / "default.txt", "again"}}).empty());
    EXPECT_TRUE(fs::is_symlink(dir.path() / "default.txt"));
    EXPECT_EQ(dir.read("data/inputs.txt"), "again");

    // A loop of links is a failure that names the file.
    fs::create_symlink("loop-b", dir.path() / "loop-a");
    fs::create_symlink("loop-a", dir.path() / "loop-b");
    const auto failures = replaceEachFile({{dir.path() / "loop-a", "x"}});
    ASSERT_EQ(failures.size(), 1u);
    // The reason is the system's own text for too many links, with nothing added, so the exact
    // comparison holds in whatever locale the process runs.
    EXPECT_EQ(failures[0].reason, std::strerror(ELOOP));
}

// A link to a FIFO or a device keeps what it leads to: nothing is renamed over it.
TEST(ReplaceFiles, NothingButARegularFileIsReplacedThroughALink) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
    fs::create_symlink("fifo", dir.path() / "default.txt");
    // Making a device node takes privileges the process may lack. Without it Kolom.out is no link
    // but an ordinary new name, which can be written.
    const bool device = testing::makeZeroDevice(dir.path() / "zero");
    if (device)
        fs::create_symlink("zero", dir.path() / "Kolom.out");
    for (auto replace : {replaceEachFile, replaceAllOrNothing}) {
        const auto failures =
            replace({{dir.path() / "default.txt", "inputs"}, {dir.path() / "Kolom.out", "report"}});
        // With the device there are two failures under both policies: replaceAllOrNothing too
        // reports each unsuitable target instead of stopping at the first. Failures come in the
        // order of the files given, which the indexes below rely on.
        ASSERT_EQ(failures.size(), device ? 2u : 1u);
        EXPECT_EQ(failures[0].message(), "Berkas \"default.txt\" tidak dapat ditulis: bukan berkas "
                                         "biasa, melainkan FIFO (pipa bernama). Berkas lama tidak "
                                         "diubah.");
        // The type is checked on the target itself. A rename over it would have turned it into a
        // regular file.
        EXPECT_TRUE(S_ISFIFO(modeOf(dir.path() / "fifo")));
        if (device) {
            EXPECT_EQ(failures[1].reason, "bukan berkas biasa, melainkan perangkat");
            EXPECT_TRUE(S_ISCHR(modeOf(dir.path() / "zero")));
        }
    }
}

// A file-size limit with the signal's default action: the write fails, the
// process lives on, and nothing is left behind.
TEST(ReplaceFiles, AFileSizeLimitIsAFailedWriteAndLeavesNoFile) {
    TempFolder dir;
    dir.write("Kolom.out", "old");
    // The limit and the signal action hold for the whole process, and a lowered hard limit cannot
    // be raised again without privileges, so they are set in a child.
    const std::string out = inChild([&] {
        // The default action of SIGXFSZ ends the process. It is set here explicitly so that the
        // replacement itself has to keep the signal from killing the child before an error can be
        // returned.
        std::signal(SIGXFSZ, SIG_DFL);
        // 5000 bytes against a limit of 1000: the write cannot be completed, and what was written
        // up to then must not take the place of the old file.
        const rlimit lim{1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
            return std::string("setrlimit failed");
        const auto failures = replaceEachFile({{dir.path() / "Kolom.out", std::string(5000, 'r')}});
        return failures.size() == 1 ? failures[0].message() : std::string("no failure");
    });
    EXPECT_NE(out.find("\"Kolom.out\""), std::string::npos) << out;
    EXPECT_NE(out.find(std::strerror(EFBIG)), std::string::npos) << out;
    EXPECT_EQ(dir.read("Kolom.out"), "old");
    EXPECT_EQ(dir.entryCount(), 1u);
}

// Without /proc an unnamed temporary file cannot be given a name; then the
// temporary file has a random name, created exclusively.
TEST(ReplaceFiles, WithoutUnnamedFilesARandomNameServes) {
    TempFolder dir;
    dir.write("default.txt", "old");
    ::chmod((dir.path() / "default.txt").c_str(), 0640);
    // A skip in the child would not reach the test runner in the parent, so the child returns a
    // text starting with SKIP and the parent turns that into a skip. An empty text means that
    // nothing failed.
    const std::string out = inChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return "SKIP unshare: " + std::string(std::strerror(errno));
        // Made private before the next mount; otherwise the new mount over /proc could spread to
        // the parent's namespace and hide /proc from the rest of the system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "SKIP private mounts: " + std::string(std::strerror(errno));
        if (::mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0)
            return "SKIP tmpfs: " + std::string(std::strerror(errno));
        // Checks that the cover works. If the descriptors could still be reached through /proc,
        // the test would take the ordinary way and prove nothing.
        if (::access("/proc/self/fd", F_OK) == 0)
            return "SKIP /proc still there";
        std::string result;
        for (const FileFailure& f : replaceAllOrNothing(
                 {{dir.path() / "default.txt", "new"}, {dir.path() / "Kolom.out", "report"}}))
            result += f.message() + "\n";
        return result;
    });
    if (out.rfind("SKIP", 0) == 0)
        GTEST_SKIP() << out;
    EXPECT_EQ(out, "");
    EXPECT_EQ(dir.read("default.txt"), "new");
    EXPECT_EQ(dir.read("Kolom.out"), "report");
    // The named temporary file must take over the mode of the old file just as the unnamed one
    // does.
    EXPECT_EQ(modeOf(dir.path() / "default.txt") & 07777, 0640u);
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(ReplaceFiles, AFolderThatCannotBeWrittenIsNamedAsTheFolder) {
    if (!testing::permissionsAreEnforced())
        GTEST_SKIP() << "running as root: permission bits do not bind";
    TempFolder dir;
    dir.write("Kolom.out", "old");
    ::chmod(dir.path().c_str(), 0555);
    // The result is kept and the folder's mode restored before the first assertion, so that an
    // early return does not leave the folder unwritable.
    const auto failures = replaceEachFile({{dir.path() / "Kolom.out", "new"}});
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].fileName, "Kolom.out");
    // The file could be written, so a reason that blamed it would mislead. fileName still says
    // which file was asked for, while the reason names the folder that refuses.
    EXPECT_NE(failures[0].reason.find("folder \"" + dir.path().string() + "\""), std::string::npos)
        << failures[0].reason;
    EXPECT_EQ(dir.read("Kolom.out"), "old");
}

TEST(ReplaceFiles, TemporaryFilesThatNoOneHoldsAreSwept) {
    TempFolder dir;
    // A name of the form the sweep looks for: the prefix and twelve lowercase hexadecimal digits.
    // Nobody holds a lock on it, which is what marks it as left over.
    const std::string stale = temporaryPrefix("Kolom.out") + "0123456789ab";
    dir.write(stale, "partial report of a killed run");
    // One that a live replacement holds locked stays.
    const std::string held = temporaryPrefix("Kolom.out") + "ba9876543210";
    dir.write(held, "being written");
    // A flock belongs to the open file, not to the process. The sweep opens the file anew, so this
    // lock stands in its way although both run in one process.
    const int fd = ::open((dir.path() / held).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0); // as a live replacement holds its temporary file
    EXPECT_TRUE(replaceEachFile({{dir.path() / "Kolom.out", "new"}}).empty());
    EXPECT_FALSE(dir.exists(stale));
    EXPECT_TRUE(dir.exists(held));
    ::close(fd);
    // Closing the descriptor gave up the lock, so the same file is now stale and the next
    // replacement removes it. Kolom.out alone remains.
    EXPECT_TRUE(replaceEachFile({{dir.path() / "Kolom.out", "new"}}).empty());
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(ReplaceFiles, AFolderBeyondPathMaxWorks) {
    TempFolder dir;
    const testing::DeepFolder deep(dir.path());
    const fs::path folder = deep.absolute();
    // Without this the test would prove nothing. A path longer than PATH_MAX is refused when
    // handed to one system call whole, so the functions have to reach the folder in shorter steps.
    ASSERT_GT(folder.string().size(), static_cast<std::size_t>(PATH_MAX));
    EXPECT_TRUE(
        replaceAllOrNothing({{folder / "Kolom.out", "report"}, {folder / "default.txt", "inputs"}})
            .empty());
    EXPECT_TRUE(replaceEachFile({{folder / "Kolom.out", "again"}}).empty());
    const ReadResult r = readWholeFile(folder / "default.txt");
    EXPECT_FALSE(r.failure);
    EXPECT_EQ(r.bytes, "inputs");
    EXPECT_EQ(readWholeFile(folder / "Kolom.out").bytes, "again");
}

// What is not a regular file is refused at once, without a read that waits or grows.
TEST(ReadWholeFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
    // Reading this device never comes to an end, whereas opening the FIFO for reading would wait
    // for a writer. These are the two ways a careless read would hang or grow.
    fs::create_symlink("/dev/zero", dir.path() / "zero");
    fs::create_directory(dir.path() / "folder");
    fs::create_symlink("nowhere.txt", dir.path() / "dangling");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = (dir.path() / "socket").string();
    // sun_path is a small fixed array. The strict comparison leaves room for the terminating NUL,
    // which the copy below takes along with its size() + 1.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sockPath.c_str(), sockPath.size() + 1);
    // Binding is what creates the socket's entry in the folder; it stays there whether or not
    // anyone listens.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);

    // The last case differs from a file that is simply absent: a link is there but leads nowhere,
    // so the read is a failure that names the target.
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"fifo", "FIFO"},
        {"zero", "perangkat"},
        {"folder", "folder"},
        {"socket", "soket"},
        {"dangling", "tautan simbolik ke \"nowhere.txt\" menunjuk ke berkas yang tidak ada"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In a child, so that a blocking open or read ends in the watchdog, not in a hung test.
        const std::string out = inChild([&] {
            const ReadResult r = readWholeFile(dir.path() / c.name);
            // Should the read succeed against expectation, the number of bytes goes into the text
            // and shows up in the failed comparison.
            if (!r.failure)
                return std::string("read ") + std::to_string(r.bytes.size()) + " bytes";
            return r.failure->message();
        });
        // rfind with position 0 looks only at the start, so this asks whether the message begins
        // with these words.
        EXPECT_EQ(out.rfind("Berkas \"" + std::string(c.name) + "\" tidak dapat dibaca: ", 0), 0u)
            << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    ::close(sock);
}

TEST(ReadWholeFile, AHugeFileIsReadOnlyUpToTheLimit) {
    TempFolder dir;
    const fs::path huge = dir.path() / "huge";
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
        // The file has its full size but takes up almost no disk space, as its unwritten bytes
        // read as zeros.
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0); // 1 GiB, sparse
        ::close(fd);
    }
    // ru_maxrss is a peak that never falls, so it is compared before and after within a child that
    // does nothing else in between.
    const std::string out = inChild([&] {
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        // The limit is 1 MiB, or 1048576 bytes, of a file of 1 GiB. Growth of less than 50 MiB
        // leaves room for buffers, yet a read of the whole file would far exceed it.
        const ReadResult r = readWholeFile(huge, std::size_t{1} << 20);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const long grownKiB = after.ru_maxrss - before.ru_maxrss;
        return std::to_string(r.bytes.size()) + (r.truncated ? " truncated" : " whole") +
               (grownKiB < 50 * 1024 ? "" : " grew by " + std::to_string(grownKiB) + " KiB");
    });
    EXPECT_EQ(out, std::to_string(1 << 20) + " truncated");

    // The edge of the limit: 100 bytes with a limit of 100 are the whole file. Only a byte beyond
    // the limit makes a result truncated.
    dir.write("exact", std::string(100, 'x'));
    const ReadResult exact = readWholeFile(dir.path() / "exact", 100);
    EXPECT_FALSE(exact.truncated);
    EXPECT_EQ(exact.bytes.size(), 100u);
}

TEST(MoveAside, TakesTheFirstFreeNameAndNeverReplacesOne) {
    struct Case {
        const char* what;
        std::vector<std::string> taken;
        const char* expected;
    };
    // The first name carries no number, and counting starts at 2. With the plain name and -2
    // taken, the result is -3.
    const Case cases[] = {
        {"free", {}, "beban.ditolak-2026-01-02.csv"},
        {"taken", {"beban.ditolak-2026-01-02.csv"}, "beban.ditolak-2026-01-02-2.csv"},
        {"two taken",
         {"beban.ditolak-2026-01-02.csv", "beban.ditolak-2026-01-02-2.csv"},
         "beban.ditolak-2026-01-02-3.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("beban.csv", "refused");
        // Each taken file holds its own name as content, so that a file replaced or swapped by the
        // move can be recognised below.
        for (const std::string& t : c.taken)
            dir.write(t, "kept " + t);
        // Stem and extension are passed separately because the number goes between them: "-2"
        // comes before ".csv".
        const MovedAside moved =
            moveAside(dir.path() / "beban.csv", "beban.ditolak-2026-01-02", ".csv");
        ASSERT_FALSE(moved.failure) << moved.failure->message();
        EXPECT_EQ(moved.name, c.expected);
        EXPECT_FALSE(dir.exists("beban.csv"));
        EXPECT_EQ(dir.read(c.expected), "refused");
        for (const std::string& t : c.taken)
            EXPECT_EQ(dir.read(t), "kept " + t);
        // The moved file and those that were there before; neither a copy under the old name nor a
        // placeholder is left.
        EXPECT_EQ(dir.entryCount(), c.taken.size() + 1);
    }
}

TEST(MoveAside, ALinkMovesAsTheLinkAndAMissingFileIsAFailure) {
    TempFolder dir;
    dir.write("target", "theirs");
    // The target is relative and the link stays in its folder, so it leads to the same file after
    // the move.
    ASSERT_EQ(::symlink("target", (dir.path() / "beban.csv").c_str()), 0);
    const MovedAside moved = moveAside(dir.path() / "beban.csv", "beban.ditolak", ".csv");
    ASSERT_FALSE(moved.failure);
    EXPECT_TRUE(S_ISLNK(modeOf(dir.path() / "beban.ditolak.csv")));
    EXPECT_EQ(dir.read("target"), "theirs");

    // The link was moved away above, so this second call finds nothing at the name. On failure the
    // new name stays empty, and the failure names the file that was to be moved.
    const MovedAside missing = moveAside(dir.path() / "beban.csv", "beban.ditolak", ".csv");
    ASSERT_TRUE(missing.failure);
    EXPECT_TRUE(missing.name.empty());
    EXPECT_EQ(missing.failure->fileName, "beban.csv");
    const MovedAside noFolder = moveAside(dir.path() / "gone" / "beban.csv", "x", ".csv");
    ASSERT_TRUE(noFolder.failure);
    // With the folder absent, the reason has to mention it, since the file name alone would not
    // tell what is wrong.
    EXPECT_NE(noFolder.failure->reason.find("gone"), std::string::npos);
}

TEST(FileFailure, ReadFailuresAreWordedAsReadFailures) {
    // The action picks the wording. message() puts the full stop after the reason itself, so
    // reasons are stored without one.
    const FileFailure read{"default.txt", "Permission denied", FileFailure::Action::Read};
    EXPECT_EQ(read.message(), "Berkas \"default.txt\" tidak dapat dibaca: Permission denied.");
    const FileFailure lost{"Kolom.out", "Device or resource busy", FileFailure::Action::Restore};
    EXPECT_EQ(lost.message(), "Berkas \"Kolom.out\" sudah diganti, tetapi berkas lama tidak dapat "
                              "dikembalikan: Device or resource busy.");
    // With the action left out, the failure counts as a write. Only this wording adds that the old
    // file is unchanged, which would be false after a failed restore and pointless after a read.
    const FileFailure write{"Kolom.out", "No space left on device"};
    EXPECT_EQ(write.message(), "Berkas \"Kolom.out\" tidak dapat ditulis: No space left on "
                               "device. Berkas lama tidak diubah.");
}

// A folder named with a trailing slash is a folder still, not a missing file.
TEST(ReadWholeFile, AFolderWithATrailingSlashIsRefusedAsAFolder) {
    TempFolder dir;
    fs::create_directory(dir.path() / "sub");
    // With such endings the last component of the path is empty or a dot, so splitting off a file
    // name gives nothing usable, and the folder must be recognised all the same.
    for (const fs::path& p : {dir.path() / "sub/", dir.path() / "sub//", dir.path() / "sub/."}) {
        SCOPED_TRACE(p.string());
        const ReadResult r = readWholeFile(p);
        EXPECT_TRUE(r.exists);
        ASSERT_TRUE(r.failure);
        EXPECT_NE(r.failure->message().find("melainkan folder"), std::string::npos)
            << r.failure->message();
    }
    // The slash does not turn absence into a failure: a name that is not there still just does not
    // exist.
    EXPECT_FALSE(readWholeFile(dir.path() / "gone/").exists);
}

TEST(ReplaceFiles, StaleTemporariesBesideAnyFileAreSwept) {
    TempFolder dir;
    // What killed exports and replacements of other files left behind.
    const std::vector<std::string> stale = {temporaryPrefix("x.pdf") + "0123456789ab",
                                            temporaryPrefix("beban.csv") + "00000000ffff"};
    for (const std::string& name : stale)
        dir.write(name, "partial");
    // Names that only look alike are the user's.
    const std::vector<std::string> kept = {temporaryPrefix("x.pdf") + "0123456789AB",
                                           temporaryPrefix("x.pdf") + "0123",
                                           "x.pdf.kolom-0123456789ab"};
    for (const std::string& name : kept)
        dir.write(name, "user's");
    EXPECT_TRUE(replaceAllOrNothing({{dir.path() / "Kolom.out", "new"}}).empty());
    for (const std::string& name : stale)
        EXPECT_FALSE(dir.exists(name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(dir.read(name), "user's") << name;
}

TEST(LeadToSameFile, NamesLinksAndHardLinks) {
    TempFolder dir;
    const fs::path d = dir.path();
    dir.write("default.txt", "inputs");
    fs::create_directory(d / "sub");
    fs::create_symlink("default.txt", d / "link.pdf");
    fs::create_symlink("link.pdf", d / "chain.pdf");
    fs::create_hard_link(d / "default.txt", d / "hard.pdf");
    // Neither the link's target nor Kolom.out exists, so comparing device and inode numbers cannot
    // settle this case; the names have to be compared after following the link.
    fs::create_symlink("Kolom.out", d / "future.pdf"); // dangling: a write would make Kolom.out
    fs::create_symlink("../default.txt", d / "sub" / "up.pdf");
    // The same bytes as default.txt in a separate file: what counts is the file, not its content.
    dir.write("other.pdf", "inputs");
    // Names that do not exist yet are the same if a write would create one file, as with new.pdf
    // and itself. In a folder that is absent nothing could be created, so even equal paths give
    // false there.
    const struct {
        fs::path a, b;
        bool same;
    } cases[] = {
        {d / "default.txt", d / "default.txt", true},
        {d / "link.pdf", d / "default.txt", true},
        {d / "chain.pdf", d / "default.txt", true},
        {d / "hard.pdf", d / "default.txt", true},
        {d / "sub" / "up.pdf", d / "default.txt", true},
        {d / "sub" / ".." / "default.txt", d / "default.txt", true},
        {d / "future.pdf", d / "Kolom.out", true},
        {d / "new.pdf", d / "new.pdf", true},
        {d / "other.pdf", d / "default.txt", false},
        {d / "future.pdf", d / "default.txt", false},
        {d / "new.pdf", d / "Kolom.out", false},
        {d / "gone" / "x.pdf", d / "gone" / "x.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.string() + " / " + c.b.string());
        // Asked in both orders, since the link may be on either side.
        EXPECT_EQ(leadToSameFile(c.a, c.b), c.same);
        EXPECT_EQ(leadToSameFile(c.b, c.a), c.same);
    }
}

// Uses lstat, so that a dangling link at the lock's name counts as present; a check that follows
// links would call it absent.
bool lockFileThere(const TempFolder& dir) {
    struct stat st {};
    return ::lstat((dir.path() / folderLockName()).c_str(), &st) == 0;
}

TEST(FolderLock, OneHolderAtATimeAndOnlyThisUserCanOpenIt) {
    TempFolder dir;
    {
        // The inner block matters: both locks are destroyed at its end, and the check after it
        // relies on that.
        const FolderLock first(dir.path());
        ASSERT_TRUE(first.held());
        EXPECT_FALSE(first.busy());
        // Nobody but the owner may open it, so nobody else can hold it.
        EXPECT_EQ(modeOf(dir.path() / folderLockName()) & 07777, 0600u);

        // Two locks in the same process exclude each other as well, so no second process is
        // needed. The short wait keeps the expected refusal quick.
        const FolderLock second(dir.path(), std::chrono::milliseconds(100));
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
        EXPECT_EQ(second.reason().rfind("folder sedang dipakai", 0), 0u) << second.reason();
    }
    // Let go, the name is gone, and the next holder makes a new one.
    EXPECT_FALSE(lockFileThere(dir));
    {
        const FolderLock again(dir.path(), std::chrono::milliseconds(100));
        EXPECT_TRUE(again.held());
    }
    EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(FolderLock, AWaiterGetsTheLockOnceTheHolderLetsGo) {
    TempFolder dir;
    // The pipe orders the two processes: the parent reads a byte that the child writes only after
    // taking the lock, so the waiter below cannot come first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // The child leaves through _exit, which runs no destructors. The lock is therefore given
        // up by the end of the process, about 300 ms later, and its file is still there for the
        // waiter to deal with.
        const FolderLock lock(dir.path());
        char c = lock.held() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &c, 1);
        ::usleep(300000);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    {
        // Takes the default wait, which has to be longer than the child's 300 ms for the lock to
        // be gained.
        const FolderLock waiter(dir.path());
        EXPECT_TRUE(waiter.held());
    }
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The waiter has removed the lock file, including the one that the child left lying.
    EXPECT_EQ(dir.entryCount(), 0u);
}

// A holder that was killed leaves the name, but no lock on it: the next one takes it over.
TEST(FolderLock, ALockFileOfAKilledHolderIsTakenOver) {
    TempFolder dir;
    // Created with a wider mode than a lock file has, and closed without a lock. The new holder
    // must end up with 0600 under this name, not with the mode it found.
    const int fd = ::open((dir.path() / folderLockName()).c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        const FolderLock lock(dir.path(), std::chrono::milliseconds(100));
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(modeOf(dir.path() / folderLockName()) & 07777, 0600u);
    }
    EXPECT_EQ(dir.entryCount(), 0u);
}

// A name there that is no lock file of this user (made by someone who may write the
// folder) is never opened or removed: the next of the user's names is taken, and when
// all are, the reason names their owners.
TEST(FolderLock, WhatIsNoLockFileOfThisUserIsPassedOver) {
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing; the path of the name
        // to occupy is all they get.
        void (*make)(const fs::path& lock);
    } cases[] = {
        {"a link", [](const fs::path& lock) { fs::create_symlink("Kolom.out", lock); }},
        {"a FIFO", [](const fs::path& lock) { ::mkfifo(lock.c_str(), 0600); }},
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
        {"a hard link",
         [](const fs::path& lock) {
             // This maker runs once for each lock name, but Kolom.out is written only the first
             // time. Each further call adds another hard link to the same file.
             if (!fs::exists(lock.parent_path() / "Kolom.out"))
                 testing::writeFile(lock.parent_path() / "Kolom.out", "report");
             fs::create_hard_link(lock.parent_path() / "Kolom.out", lock);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.make(dir.path() / folderLockName());
        // In a child, because opening a FIFO may block, and a hang would otherwise stop the whole
        // test run.
        const std::string out = inChild([&] {
            const FolderLock lock(dir.path(), std::chrono::milliseconds(100));
            return std::string(lock.held() ? "held" : "") + lock.reason();
        });
        // Exact equality also shows that the reason is empty when the lock is held, although a
        // name had to be passed over.
        EXPECT_EQ(out, "held");
        EXPECT_TRUE(lockFileThere(dir));
        // The second name was the one used, and it is gone again after release, while the occupied
        // first name is still there.
        EXPECT_FALSE(fs::exists(dir.path() / folderLockName(2)));
        // Every name taken: busy, and said whose the names are.
        for (int n = 2; n <= FOLDER_LOCK_NAMES; ++n)
            c.make(dir.path() / folderLockName(n));
        const std::string all = inChild([&] {
            const FolderLock lock(dir.path(), std::chrono::milliseconds(100));
            return std::string(lock.held() ? "held " : "") + lock.reason();
        });
        EXPECT_EQ(all.rfind("folder sedang dipakai: nama kunci pengguna ini", 0), 0u) << all;
        // The last name must appear with its owner too, so the search has gone through to the end
        // of the names before giving up.
        EXPECT_NE(all.find("\"" + folderLockName(FOLDER_LOCK_NAMES) + "\" milik "),
                  std::string::npos)
            << all;
    }
}

// Another user's lock, as an earlier version or a killed run of theirs leaves it in a
// sticky folder where it cannot be removed, holds up no one else.
TEST(FolderLock, AnotherUsersLockHoldsUpNobodyElse) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of another user";
    TempFolder dir;
    // Anyone may create files in such a folder, but the sticky bit lets an ordinary user remove
    // only their own. The other user's process below needs that write access.
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    for (const std::string& name : {std::string(FOLDER_LOCK_NAME), std::string(".kolom-0.lock")}) {
        testing::writeFile(dir.path() / name, "");
        ASSERT_EQ(::chown((dir.path() / name).c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod((dir.path() / name).c_str(), 0600), 0);
    }
    // Held by a live process of that user, too.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // The order matters: groups are given up first and the user last, because after setuid the
        // process no longer has the right to change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const FolderLock lock(dir.path());
        char c = lock.held() ? 'y' : 'n';
        // Tells the parent that the lock is taken. The child then sleeps in pause with the lock
        // held until it is killed, so both locks exist at the same moment.
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    {
        const FolderLock lock(dir.path(), std::chrono::milliseconds(100));
        // Held within 100 ms although the other user's process still has its lock: holders exclude
        // each other only within one user.
        EXPECT_TRUE(lock.held()) << lock.reason();
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Readers may hold shared locks on the files; a replacement neither waits for them
// nor is stopped by them.
TEST(ReplaceFiles, ReadersHoldingLocksOnTheFilesDoNotStopAReplacement) {
    TempFolder dir;
    dir.write("Kolom.out", "old report");
    dir.write("default.txt", "old inputs");
    // In a child, so that the alarm ends only that process if a replacement should wait for the
    // readers' locks.
    const std::string out = inChild([&] {
        ::alarm(20);
        // The descriptors are never closed here, so the shared locks last through both
        // replacements, until the child ends.
        std::vector<int> fds;
        for (const char* name : {"Kolom.out", "default.txt"}) {
            fds.push_back(::open((dir.path() / name).c_str(), O_RDONLY));
            if (::flock(fds.back(), LOCK_SH) != 0)
                return std::string("could not lock ") + name;
        }
        std::string failures;
        for (const FileFailure& f : replaceAllOrNothing(
                 {{dir.path() / "Kolom.out", "report"}, {dir.path() / "default.txt", "inputs"}}))
            failures += f.message() + "\n";
        for (const FileFailure& f : replaceEachFile({{dir.path() / "Kolom.out", "again"}}))
            failures += f.message() + "\n";
        return failures;
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(dir.read("Kolom.out"), "again");
    EXPECT_EQ(dir.read("default.txt"), "inputs");
    EXPECT_EQ(dir.entryCount(), 2u);
}

// While another holds the folder, a replacement writes nothing and says why; the
// window's policy names every file, all-or-nothing the first.
TEST(ReplaceFiles, AHeldFolderIsWrittenByNeitherPolicy) {
    TempFolder dir;
    dir.write("Kolom.out", "old report");
    // Held by the parent for the whole test, so both calls in the child run into it and each waits
    // out its full time.
    const FolderLock other(dir.path());
    ASSERT_TRUE(other.held());
    const std::string out = inChild([&] {
        std::string said;
        // The prefixes "each" and "all" keep the lines of the two policies apart in the one text
        // that comes back.
        for (const FileFailure& f : replaceEachFile(
                 {{dir.path() / "Kolom.out", "report"}, {dir.path() / "default.txt", "inputs"}}))
            said += "each " + f.message() + "\n";
        for (const FileFailure& f : replaceAllOrNothing(
                 {{dir.path() / "Kolom.out", "report"}, {dir.path() / "default.txt", "inputs"}}))
            said += "all " + f.message() + "\n";
        return said;
    });
    const std::string busy = "tidak dapat ditulis: folder sedang dipakai oleh program Kolom lain";
    // Three lines for two calls with two files each: replaceEachFile reports Kolom.out and
    // default.txt, replaceAllOrNothing only Kolom.out. The text includes the five seconds, so a
    // change to the waiting time has to be made here too.
    EXPECT_EQ(out, "each Berkas \"Kolom.out\" " + busy + " (folder \"" + dir.path().string() +
                       "\" masih dikunci setelah ditunggu 5 detik). Berkas lama tidak diubah.\n"
                       "each Berkas \"default.txt\" " +
                       busy + " (folder \"" + dir.path().string() +
                       "\" masih dikunci setelah ditunggu 5 detik). Berkas lama tidak diubah.\n"
                       "all Berkas \"Kolom.out\" " +
                       busy + " (folder \"" + dir.path().string() +
                       "\" masih dikunci setelah ditunggu 5 detik). Berkas lama tidak diubah.\n");
    EXPECT_EQ(dir.read("Kolom.out"), "old report");
    // default.txt did not exist before, so even an empty file under this name would show that
    // something was written without the lock.
    EXPECT_FALSE(dir.exists("default.txt"));
}

} // namespace
} // namespace kolom
