// Writes that the system cannot complete: a folder without write permission,
// "Kolom.out" that is a folder, a read-only "default.txt", a file-size limit that
// cuts a write short and a full device. Whatever fails, the user gets a message
// naming the file, each of the two files is either its old bytes or the whole
// new content, and no temporary file is left behind.

#include "child_process.h"
#include "recalc/recalculation.h"
#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <random>
#include <sched.h>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kolom {
namespace {

namespace fs = std::filesystem;
using testing::inChild;
using testing::permissionsAreEnforced;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Old contents are short marker texts, so that violations() can tell a file left alone from one
// replaced with a real report or saved inputs.
const std::string OLD_INPUTS = "old inputs\r\n";
const std::string OLD_REPORT = "old report\r\n";

// A larger table, so that the report spans several pages of a file system.
DataKolom inputs() {
    DataKolom d = builtInDefaults();
    d.nTambahan = 22;
    d.ny = 10;
    return d;
}

// The bytes a successful run must leave, built straight from Hitung, renderKolomOut and saveData
// without touching a file. The tests that fork have them ready before the child changes its
// limits, user or mounts.
struct Expected {
    std::string report = renderKolomOut(Hitung(inputs()), NumberStyle::reference());
    std::string defaults = saveData(inputs());
};

// A write failure reduced to two strings, so that it can pass from a child process to the parent
// as text through serialise() and deserialise().
struct Failure {
    std::string fileName;
    std::string message;
};

// Every broken promise, one a line; empty when the outcome is sound. Under
// all-or-nothing one failure keeps both files, and names only the file that
// failed. `kept` lists the names the folder may hold besides the two files.
std::string violations(const fs::path& dir, const std::vector<Failure>& failures,
                       const Expected& expected, WritePolicy policy,
                       const std::set<std::string>& kept = {}) {
    std::ostringstream out;
    const bool allOrNothing = policy == WritePolicy::AllOrNothing;
    const struct {
        std::string name, before, after;
    } files[] = {{"Kolom.out", OLD_REPORT, expected.report},
                 {"default.txt", OLD_INPUTS, expected.defaults}};
    for (const auto& f : files) {
        const fs::path p = dir / f.name;
        // A file may be named by several failures or none; one match is enough to count it as
        // reported.
        bool reported = false;
        for (const Failure& fail : failures)
            reported = reported || fail.fileName == f.name;
        // A folder in the file's place has no bytes to compare. KolomOutIsAFolder relies on this
        // skip and checks the folder's content itself.
        if (fs::is_directory(p))
            continue;
        const std::string now = readFile(p);
        // Catches a truncated or half-written file, which matches neither version. The size in the
        // message helps to see where the write stopped.
        if (now != f.before && now != f.after)
            out << f.name << " is neither the old file nor the new one (" << now.size()
                << " bytes)\n";
        // An old file needs a reason. Under EachFile that is a failure with its own name; under
        // AllOrNothing a failure of the other file will do. If only "default.txt" fails there,
        // "Kolom.out" rightly stays old although nothing names it.
        if (now != f.after && !reported && !(allOrNothing && !failures.empty()))
            out << f.name << " was not replaced and no failure names it\n";
        // Stricter than the check before it: with no failure both files must be new, and with one
        // or more both must be old, so a mix of the two is reported here.
        if (allOrNothing && now != (failures.empty() ? f.after : f.before))
            out << f.name << " does not follow all-or-nothing\n";
        if (now == f.after && reported)
            out << f.name << " was replaced, yet a failure names it\n";
    }
    for (const Failure& fail : failures) {
        // The name must stand in double quotes inside the message, since the user sees that text
        // and not the fileName member.
        if (fail.message.find('"' + fail.fileName + '"') == std::string::npos)
            out << "message does not name its file: " << fail.message << '\n';
    }
    // The listing is not recursive, so what lies inside a "Kolom.out" folder is not reported. A
    // lock or journal that stays in the folder counts as left behind, unless the caller lists it
    // in `kept`.
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name != "Kolom.out" && name != "default.txt" && !kept.count(name))
            out << "left behind: " << name << '\n';
    }
    return out.str();
}

std::vector<Failure> failuresOf(const Recalculation& r) {
    std::vector<Failure> out;
    for (const FileFailure& f : r.writeFailures)
        out.push_back({f.fileName, f.message()});
    return out;
}

// Keeps order and duplicates, so a comparison with Names checks which files failed, how often and
// in what order.
std::vector<std::string> names(const std::vector<Failure>& failures) {
    std::vector<std::string> out;
    for (const Failure& f : failures)
        out.push_back(f.fileName);
    return out;
}

using Names = std::vector<std::string>;

class FaultInjection : public ::testing::Test {
protected:
    // Also called by hand in tests that loop over both policies: a pass under EachFile may replace
    // one of the files, and the next pass must start from the old bytes again.
    void SetUp() override {
        dir.write("default.txt", OLD_INPUTS);
        dir.write("Kolom.out", OLD_REPORT);
    }
    // Recalculates in this process. The inputs must be accepted, because a refusal would end the
    // run before the writes these tests are about.
    std::vector<Failure> run(WritePolicy policy) {
        const Recalculation r = recalculate(inputs(), NumberStyle::reference(), dir.path(), policy);
        EXPECT_FALSE(r.refused());
        return failuresOf(r);
    }
    TempFolder dir;
    Expected expected;
};

TEST_F(FaultInjection, AFolderThatCannotBeWritten) {
    if (!permissionsAreEnforced())
        GTEST_SKIP() << "running as root: permission bits do not bind";
    // Read and search permission stay, so violations() can still list the folder and read both
    // files; only creating, renaming and removing entries is denied.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    for (WritePolicy policy : {WritePolicy::EachFile, WritePolicy::AllOrNothing}) {
        const std::vector<Failure> failures = run(policy);
        // Neither file can be replaced here, so both are named under either policy, the report
        // first.
        EXPECT_EQ(names(failures), (Names{"Kolom.out", "default.txt"}));
        EXPECT_EQ(violations(dir.path(), failures, expected, policy), "");
    }
    // Entries cannot be removed from a folder without write permission, so it is given back before
    // the fixture is torn down.
    fs::permissions(dir.path(), fs::perms::owner_all);
}

TEST_F(FaultInjection, KolomOutIsAFolder) {
    // The folder gets a file inside, so it is not empty: the system will neither rename a file
    // over it nor remove it with a plain rmdir. The last check of the test confirms that the inner
    // file survived both runs.
    fs::remove(dir.path() / "Kolom.out");
    fs::create_directory(dir.path() / "Kolom.out");
    dir.write("Kolom.out/keep", "x");

    std::vector<Failure> failures = run(WritePolicy::AllOrNothing);
    EXPECT_EQ(names(failures), (Names{"Kolom.out"}));
    EXPECT_EQ(dir.read("default.txt"), OLD_INPUTS);
    EXPECT_EQ(violations(dir.path(), failures, expected, WritePolicy::AllOrNothing), "");

    // The window's policy: the inputs are still saved.
    failures = run(WritePolicy::EachFile);
    EXPECT_EQ(names(failures), (Names{"Kolom.out"}));
    EXPECT_EQ(dir.read("default.txt"), expected.defaults);
    EXPECT_EQ(violations(dir.path(), failures, expected, WritePolicy::EachFile), "");
    EXPECT_EQ(dir.read("Kolom.out/keep"), "x");
}

TEST_F(FaultInjection, AReadOnlyDefaultFile) {
    if (!permissionsAreEnforced())
        GTEST_SKIP() << "running as root: permission bits do not bind";
    // Renaming over a file needs write permission on the folder, not on the file, so the system
    // alone would let this one be replaced. The test demands that the read-only bit is respected
    // all the same.
    fs::permissions(dir.path() / "default.txt", fs::perms::owner_read);

    std::vector<Failure> failures = run(WritePolicy::AllOrNothing);
    EXPECT_EQ(names(failures), (Names{"default.txt"}));
    EXPECT_EQ(dir.read("Kolom.out"), OLD_REPORT);
    EXPECT_EQ(violations(dir.path(), failures, expected, WritePolicy::AllOrNothing), "");

    // No reset is needed between the runs: the first one was just shown to have left both files
    // old.
    failures = run(WritePolicy::EachFile);
    EXPECT_EQ(names(failures), (Names{"default.txt"}));
    EXPECT_EQ(dir.read("Kolom.out"), expected.report);
    EXPECT_EQ(violations(dir.path(), failures, expected, WritePolicy::EachFile), "");
    EXPECT_EQ(dir.read("default.txt"), OLD_INPUTS);
}

// One line per failure, with a tab between name and message. This holds as long as the name has no
// tab and neither part has a line break; a tab in the message is harmless, as the reader splits at
// the first one.
std::string serialise(const std::vector<Failure>& failures) {
    std::string s;
    for (const Failure& f : failures)
        s += f.fileName + '\t' + f.message + '\n';
    return s;
}

std::vector<Failure> deserialise(const std::string& s) {
    std::vector<Failure> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        // A line without a tab is no failure but a plain text from the child, such as "setrlimit
        // failed". Under the name "<garbled>" it makes the comparison of names fail and keeps the
        // text visible.
        if (tab == std::string::npos)
            out.push_back({"<garbled>", line});
        else
            out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

TEST_F(FaultInjection, AWriteCutShortByTheFileSizeLimit) {
    // Room for "default.txt" but only half the report.
    const rlim_t limit = static_cast<rlim_t>(expected.report.size() / 2);
    // If the limit were below the size of "default.txt", both files would fail and the test could
    // not tell the two policies apart.
    ASSERT_GT(limit, expected.defaults.size());
    for (WritePolicy policy : {WritePolicy::EachFile, WritePolicy::AllOrNothing}) {
        SCOPED_TRACE(policy == WritePolicy::EachFile ? "each file" : "all or nothing");
        // The EachFile pass leaves new inputs behind, so the old files are put back before the
        // AllOrNothing pass.
        SetUp();
        const std::string out = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
            // Soft and hard limit are both lowered, and a plain user cannot raise a hard limit
            // again. That is why this runs in a child: the test program keeps its own limit.
            const rlimit lim{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
                return std::string("setrlimit failed");
            const Recalculation r =
                recalculate(inputs(), NumberStyle::reference(), dir.path(), policy);
            return serialise(failuresOf(r));
        });
        const std::vector<Failure> failures = deserialise(out);
        EXPECT_EQ(names(failures), (Names{"Kolom.out"})) << out;
        EXPECT_EQ(violations(dir.path(), failures, expected, policy), "");
        EXPECT_EQ(dir.read("Kolom.out"), OLD_REPORT);
        EXPECT_EQ(dir.read("default.txt"),
                  policy == WritePolicy::EachFile ? expected.defaults : OLD_INPUTS);
        // Stops here when nothing failed, because the next check reads failures[0].
        ASSERT_FALSE(failures.empty());
        EXPECT_NE(failures[0].message.find(std::strerror(EFBIG)), std::string::npos)
            << failures[0].message;
    }
}

// A small tmpfs in a mount namespace of a child's own, filled up to one free page.
TEST_F(FaultInjection, AFullDevice) {
    const fs::path device = dir.path() / "device";
    fs::create_directory(device);
    const std::string out = inChild([&]() -> std::string {
        // Making a namespace and mounting need privileges the test may lack. Texts that begin with
        // "SKIP" tell the parent to skip the test; other non-empty text makes it fail.
        if (::unshare(CLONE_NEWNS) != 0)
            return "SKIP unshare: " + std::string(std::strerror(errno));
        // Makes the mounts private, recursively from the root. Where they are shared, a mount made
        // in the child would otherwise spread back to the parent's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "SKIP private mounts: " + std::string(std::strerror(errno));
        if (::mount("tmpfs", device.c_str(), "tmpfs", 0, "size=256k") != 0)
            return "SKIP tmpfs: " + std::string(std::strerror(errno));
        writeFile(device / "default.txt", OLD_INPUTS);
        writeFile(device / "Kolom.out", OLD_REPORT);
        // Holds back one 4096-byte block while the filler takes the rest. Removing it afterwards
        // leaves that much free: the test expects this to be enough for "default.txt" but not for
        // the report.
        writeFile(device / "spare", std::string(4096, 's'));
        const int fd = ::open((device / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // Saved at once, since close() may change errno. If opening the filler failed, the write
        // on the bad descriptor ends the loop too, and its error then differs from ENOSPC and is
        // returned as text.
        const int fillErr = errno;
        ::close(fd);
        if (fillErr != ENOSPC)
            return "filling the device ended with " + std::string(std::strerror(fillErr));
        ::unlink((device / "spare").c_str());

        std::string report;
        // AllOrNothing goes first because it must change nothing, so EachFile can start from the
        // same old files without restoring them on the full device.
        for (WritePolicy policy : {WritePolicy::AllOrNothing, WritePolicy::EachFile}) {
            const std::vector<Failure> failures =
                failuresOf(recalculate(inputs(), NumberStyle::reference(), device, policy));
            const std::string broken = violations(device, failures, expected, policy, {"filler"});
            report += broken;
            if (names(failures) != Names{"Kolom.out"})
                report += "failures: " + serialise(failures);
            const std::string inputsNow = readFile(device / "default.txt");
            if (inputsNow != (policy == WritePolicy::EachFile ? expected.defaults : OLD_INPUTS))
                report += "default.txt: unexpected content for the policy\n";
            if (readFile(device / "Kolom.out") != OLD_REPORT)
                report += "Kolom.out changed\n";
        }
        // A failed EXPECT in a child would not reach the parent's test result, so the findings
        // travel back as text and an empty string means success.
        return report;
    });
    if (out.rfind("SKIP", 0) == 0)
        GTEST_SKIP() << out;
    EXPECT_EQ(out, "");
}

// Gives the child process to the user nobody, for whom permission bits bind.
bool becomeNobody() {
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. The supplementary groups go too, as root's would otherwise still grant access.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// In a sticky folder "Kolom.out" (the user's own) can be replaced but
// "default.txt" (another user's) cannot: the batch runner's policy changes neither.
TEST_F(FaultInjection, AStickyFolderWhereOnlyTheReportCanBeReplaced) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the two files to two users";
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    ASSERT_EQ(::chown((dir.path() / "Kolom.out").c_str(), 65534, 65534), 0);
    // Anyone may write to the file itself, so only the sticky folder stands in the way: there, an
    // entry can be renamed over or removed only by the owner of the file or of the folder, or by
    // root.
    ASSERT_EQ(::chmod((dir.path() / "default.txt").c_str(), 0666), 0);
    for (WritePolicy policy : {WritePolicy::AllOrNothing, WritePolicy::EachFile}) {
        SCOPED_TRACE(policy == WritePolicy::EachFile ? "each file" : "all or nothing");
        SetUp();
        const std::string out = inChild([&] {
            if (!becomeNobody())
                return std::string("could not become nobody");
            return serialise(
                failuresOf(recalculate(inputs(), NumberStyle::reference(), dir.path(), policy)));
        });
        const std::vector<Failure> failures = deserialise(out);
        EXPECT_EQ(names(failures), (Names{"default.txt"})) << out;
        EXPECT_EQ(violations(dir.path(), failures, expected, policy), "");
        EXPECT_EQ(dir.read("default.txt"), OLD_INPUTS);
        // The report could be replaced under both policies, yet AllOrNothing must leave it old
        // because the inputs cannot follow.
        EXPECT_EQ(dir.read("Kolom.out"),
                  policy == WritePolicy::EachFile ? expected.report : OLD_REPORT);
        ASSERT_FALSE(failures.empty());
        // The cause is the folder's rule, not the file.
        EXPECT_NE(failures[0].message.find("ber-sticky bit"), std::string::npos)
            << failures[0].message;
    }
}

// A file mounted over "default.txt" cannot be renamed over; that is found only
// after "Kolom.out" was renamed, which is then put back.
TEST_F(FaultInjection, ABindMountedDefaultFileAfterTheReportWasReplaced) {
    dir.write("mounted", OLD_INPUTS);
    const std::string out = inChild([&]() -> std::string {
        // Root can make a mount namespace directly. For other users the second attempt adds a user
        // namespace, which, where the system allows it, gives the child the right to mount inside
        // it.
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "SKIP unshare: " + std::string(std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "SKIP private mounts: " + std::string(std::strerror(errno));
        if (::mount((dir.path() / "mounted").c_str(), (dir.path() / "default.txt").c_str(), nullptr,
                    MS_BIND, nullptr) != 0)
            return "SKIP bind mount: " + std::string(std::strerror(errno));
        const std::vector<Failure> failures = failuresOf(
            recalculate(inputs(), NumberStyle::reference(), dir.path(), WritePolicy::AllOrNothing));
        std::string report =
            violations(dir.path(), failures, expected, WritePolicy::AllOrNothing, {"mounted"});
        // The rename is expected to fail with EBUSY or EXDEV, and the message must carry the
        // system's text for one of them.
        if (names(failures) != Names{"default.txt"})
            report += "failures: " + serialise(failures);
        else if (failures[0].message.find(std::strerror(EBUSY)) == std::string::npos &&
                 failures[0].message.find(std::strerror(EXDEV)) == std::string::npos)
            report += "message without its cause: " + failures[0].message + "\n";
        return report;
    });
    if (out.rfind("SKIP", 0) == 0)
        GTEST_SKIP() << out;
    EXPECT_EQ(out, "");
    // Read from the parent, outside the child's mounts, to confirm that the old report is back in
    // the real folder.
    EXPECT_EQ(dir.read("Kolom.out"), OLD_REPORT);
}

// Replacements killed at random moments, over and over: each file is always one
// whole version, and what a kill left between a link and a rename is swept by
// the next replacement.
TEST(KillLoop, KilledReplacementsLeaveWholeFilesAndNoStrayOnes) {
    TempFolder dir;
    const DataKolom records[] = {inputs(), builtInDefaults()};
    // Sets of allowed contents, checked for each file on its own. A kill between the two renames
    // may leave files of different records, which this test accepts as long as each is whole.
    std::set<std::string> reports;
    std::set<std::string> defaults;
    for (const DataKolom& d : records) {
        reports.insert(renderKolomOut(Hitung(d), NumberStyle::reference()));
        defaults.insert(saveData(d));
    }
    dir.write("Kolom.out", *reports.begin());
    dir.write("default.txt", *defaults.begin());
    const std::set<std::string> ours = {temporaryPrefix("Kolom.out"),
                                        temporaryPrefix("default.txt")};

    // The fixed seed repeats the same delays on every run, though where in a replacement a kill
    // lands still depends on the machine.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    constexpr int KILLS = 120;
    for (int kill = 0; kill < KILLS; ++kill) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(30); // a watchdog, should the parent's kill never come
            // The loop has no exit, so the child never returns into the test framework; a signal
            // is what ends it.
            for (unsigned i = 0;; ++i) {
                // Record and policy change at different rates, so every pairing occurs within six
                // rounds: i = 0 writes record 0 with EachFile, 1 and 2 write records 1 and 0 with
                // AllOrNothing, and 3 writes record 1 with EachFile.
                const WritePolicy policy =
                    i % 3 ? WritePolicy::AllOrNothing : WritePolicy::EachFile;
                recalculate(records[i % 2], NumberStyle::reference(), dir.path(), policy);
            }
        }
        // Must come before the kill: a failed fork gives -1, and kill(-1, SIGKILL) would hit every
        // process this user may signal.
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child has been reaped, so nothing writes while the folder is inspected. A child that
        // crashed or ran into its alarm shows another signal and fails here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        SCOPED_TRACE("kill " + std::to_string(kill));
        int strays = 0;
        EXPECT_EQ(reports.count(dir.read("Kolom.out")), 1u);
        EXPECT_EQ(defaults.count(dir.read("default.txt")), 1u);
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // The lock of a killed holder stays until the next replacement takes it over.
            if (name == "Kolom.out" || name == "default.txt" || name == folderLockName() ||
                name == replacementJournalName())
                continue;
            bool isOurs = false;
            for (const std::string& prefix : ours)
                isOurs = isOurs || name.rfind(prefix, 0) == 0;
            EXPECT_TRUE(isOurs) << "left behind: " << name;
            ++strays;
        }
        // What earlier kills left was swept or put back: strays never pile up. The last
        // kill may leave the old files of its unfinished set and one temporary file.
        EXPECT_LE(strays, 3);
    }
    // One undisturbed replacement must clear up after all the kills: temporary files, lock and
    // journal are gone and the folder holds just the two files.
    const Recalculation last =
        recalculate(records[0], NumberStyle::reference(), dir.path(), WritePolicy::AllOrNothing);
    EXPECT_TRUE(last.writeFailures.empty());
    EXPECT_EQ(dir.entryCount(), 2u);
}

// Two processes replacing the same files at once, as two containers sharing a
// folder would, with nothing in common to tell their temporary files apart but
// the system: every file ends as one whole version, and nothing is left behind.
TEST(Concurrency, TwoProcessesReplacingAtOnceLeaveWholeFiles) {
    TempFolder dir;
    const DataKolom records[] = {inputs(), builtInDefaults()};
    std::set<std::string> reports;
    std::set<std::string> defaults;
    for (const DataKolom& d : records) {
        reports.insert(renderKolomOut(Hitung(d), NumberStyle::reference()));
        defaults.insert(saveData(d));
    }
    pid_t pids[2];
    for (int k = 0; k < 2; ++k) {
        pids[k] = ::fork();
        if (pids[k] == 0) {
            ::alarm(60);
            // The count of write failures decides the exit status, which is all the parent learns
            // from the child. Leaving through _exit keeps the child from running the rest of the
            // tests and the parent's exit handlers.
            int failures = 0;
            for (int i = 0; i < 40; ++i) {
                const WritePolicy policy =
                    i % 2 ? WritePolicy::AllOrNothing : WritePolicy::EachFile;
                failures += static_cast<int>(
                    recalculate(records[k], NumberStyle::reference(), dir.path(), policy)
                        .writeFailures.size());
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Fails for a child with write failures and also for one ended by its alarm, for example
        // when both wait for each other.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Either record may have been written last, so both versions are accepted.
    EXPECT_EQ(reports.count(dir.read("Kolom.out")), 1u);
    EXPECT_EQ(defaults.count(dir.read("default.txt")), 1u);
    EXPECT_EQ(dir.entryCount(), 2u);
}

// Writers of two records at once, and a reader that takes the folder's lock to look:
// the report and the inputs it finds always belong to one record.
TEST(Concurrency, TheReportAndTheInputsAlwaysBelongTogether) {
    TempFolder dir;
    const DataKolom records[] = {inputs(), builtInDefaults()};
    // Vectors and not sets, because the position matters here: reports[i] and defaults[i] belong
    // to records[i], and recordOf() compares by that index.
    std::vector<std::string> reports;
    std::vector<std::string> defaults;
    for (const DataKolom& d : records) {
        reports.push_back(renderKolomOut(Hitung(d), NumberStyle::reference()));
        defaults.push_back(saveData(d));
    }
    // The folder starts with a matching pair, so a look taken before the first writer is done
    // finds consistent files too.
    dir.write("Kolom.out", reports[0]);
    dir.write("default.txt", defaults[0]);
    std::vector<pid_t> writers;
    for (int k = 0; k < 4; ++k) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(60);
            int failures = 0;
            for (int i = 0; i < 25; ++i) {
                // Writers 0 and 2 write record 0, writers 1 and 3 record 1, and each switches
                // policy every round. As no write is expected to fail, the pair must match under
                // EachFile as well.
                const WritePolicy policy =
                    (i + k) % 2 ? WritePolicy::AllOrNothing : WritePolicy::EachFile;
                failures += static_cast<int>(
                    recalculate(records[k % 2], NumberStyle::reference(), dir.path(), policy)
                        .writeFailures.size());
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    // Gives the index of the record whose bytes these are, or versions.size() when no version
    // matches.
    auto recordOf = [](const std::vector<std::string>& versions, const std::string& bytes) {
        return std::find(versions.begin(), versions.end(), bytes) - versions.begin();
    };
    int looks = 0;
    int mixed = 0;
    for (std::size_t running = writers.size(); running > 0;) {
        {
            // The inner block ends the lock's life before the sleep; held any longer, it would
            // keep the writers waiting.
            const FolderLock lock(dir.path());
            // Without the lock a writer may be between its two renames, so such a round reads
            // nothing and does not count as a look.
            if (lock.held()) {
                ++looks;
                if (recordOf(reports, dir.read("Kolom.out")) !=
                    recordOf(defaults, dir.read("default.txt")))
                    ++mixed;
            }
        }
        ::usleep(2000);
        running = 0;
        for (pid_t& pid : writers) {
            int status = 0;
            // WNOHANG makes waitpid return 0 while the writer still runs. A finished one is marked
            // -1, so it is neither waited for again nor counted as running, and the outer loop
            // ends when all four are marked.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                pid = -1;
            }
            running += pid > 0 ? 1 : 0;
        }
    }
    // Guards against an empty success: if the lock was never obtained, zero mixed looks would
    // prove nothing.
    EXPECT_GT(looks, 0);
    EXPECT_EQ(mixed, 0) << "of " << looks << " looks";
    EXPECT_EQ(dir.entryCount(), 2u);
}

} // namespace
} // namespace kolom
