// Faults of the working folder met by the button: the user gets one message
// naming each file that could not be written, the recalculation's other outputs
// go on, and each file is either its old self byte for byte or the complete new
// one, with no temporary file left behind.
//
// The file-size limit and the full device need a process of their own: the
// test re-runs this binary on the one case named in KOLOM_FAULT_CASE.

#include "recalc/recalculation.h"
#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "storage/file_io.h"
#include "temp_folder.h"
#include "ui/form1.h"
#include "ui/surface_widget.h"
#include "ui/table_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolom {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

const NumberStyle REF = NumberStyle::reference();

constexpr char CASE_VARIABLE[] = "KOLOM_FAULT_CASE";
constexpr char FOLDER_VARIABLE[] = "KOLOM_FAULT_FOLDER";
constexpr char FILLER_NAME[] = "pengisi.bin";

enum class Fault {
    ReadOnlyFolder,  // chmod 0555 on the working folder
    ReportIsAFolder, // "Kolom.out" is a folder holding a file
    ReadOnlyDefault, // chmod 0444 on "default.txt"
    FileSizeLimit,   // RLIMIT_FSIZE of `amount` bytes, SIGXFSZ ignored
    FullDevice,      // a tmpfs filled up but for `amount` pages
};

struct FaultCase {
    const char* name;
    Fault fault;
    long amount;
    bool reportFails;
    bool defaultFails;
    int error; // errno behind each failure, for the reason the message gives
};

// The new report is some 9.7 kB and the new "default.txt" 53 bytes, so a limit
// of 16 bytes or no free page cuts both short, 4096 bytes or one page only the report.
const FaultCase CASES[] = {
    {"ReadOnlyFolder", Fault::ReadOnlyFolder, 0, true, true, EACCES},
    {"ReportIsAFolder", Fault::ReportIsAFolder, 0, true, false, EISDIR},
    {"ReadOnlyDefault", Fault::ReadOnlyDefault, 0, false, true, EACCES},
    {"FileSizeBelowBoth", Fault::FileSizeLimit, 16, true, true, EFBIG},
    {"FileSizeBelowReport", Fault::FileSizeLimit, 4096, true, false, EFBIG},
    {"DeviceFull", Fault::FullDevice, 0, true, true, ENOSPC},
    {"DeviceWithOnePage", Fault::FullDevice, 1, true, false, ENOSPC},
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const FaultCase* caseNamed(const std::string& name) {
    for (const FaultCase& c : CASES)
        if (name == c.name)
            return &c;
    return nullptr;
}

// The inputs of the files found before the click, and the edit typed before it.
DataKolom oldInputs() {
    return builtInDefaults();
}
DataKolom newInputs() {
    DataKolom d = builtInDefaults();
    d.fc = 35;
    d.nTambahan = 5;
    return d;
}
void typeNewInputs(Form1& w) {
    w.textField(Field::fc)->setText("35");
    w.textField(Field::nTambahan)->setText("5");
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

std::vector<QString> gridCells(const TableGrid& g) {
    std::vector<QString> cells;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            cells.push_back(g.textMatrix(r, c));
    return cells;
}

// A window whose messages are collected in place of being shown.
struct Window {
    explicit Window(const fs::path& folder) : w(std::make_unique<Form1>(REF, folder)) {
        w->setMessageHook([this](const QString& title, const QString& text) {
            messages.push_back(title + ": " + text);
        });
        w->startUp();
        w->show();
        QApplication::processEvents();
    }
    std::unique_ptr<Form1> w;
    std::vector<QString> messages;
};

// Fills the device holding `folder` to the last page, then frees `pages` of them.
void fillDevice(const fs::path& folder, long pages) {
    const fs::path filler = folder / FILLER_NAME;
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string page(4096, 'x');
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, page.data(), page.size())) > 0;)
        size += n;
    const int err = errno;
    EXPECT_EQ(err, ENOSPC);
    ASSERT_EQ(size % 4096, 0);
    ASSERT_GE(size, pages * 4096);
    ASSERT_EQ(::ftruncate(fd, size - pages * 4096), 0) << std::strerror(errno);
    ::close(fd);
}

// Everything one fault case expects, on the working folder `folder`.
void runFaultCase(const FaultCase& c, const fs::path& folder) {
    // What a healthy folder shows and writes for the new inputs.
    TempFolder healthy;
    writeFile(healthy.path() / DEFAULT_FILE_NAME, saveData(newInputs()));
    const Window reference(healthy.path());
    ASSERT_TRUE(reference.w->lastResult());
    const std::string newReport = renderKolomOut(*reference.w->lastResult(), REF);
    const std::string newDefault = saveData(newInputs());

    writeFile(folder / DEFAULT_FILE_NAME, saveData(oldInputs()));
    Window win(folder);
    ASSERT_TRUE(win.messages.empty());
    ASSERT_EQ(win.w->command1()->text(), CAPTION_FRESH);
    const std::string oldReport = readFile(folder / REPORT_FILE_NAME);
    const std::string oldDefault = readFile(folder / DEFAULT_FILE_NAME);
    ASSERT_EQ(oldDefault, saveData(oldInputs()));
    ASSERT_NE(oldReport, newReport);
    std::set<std::string> expectedNames = {std::string(DEFAULT_FILE_NAME),
                                           std::string(REPORT_FILE_NAME)};

    switch (c.fault) {
    case Fault::ReadOnlyFolder:
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        break;
    case Fault::ReportIsAFolder:
        fs::remove(folder / REPORT_FILE_NAME);
        fs::create_directory(folder / REPORT_FILE_NAME);
        writeFile(folder / REPORT_FILE_NAME / "isi.txt", oldReport);
        break;
    case Fault::ReadOnlyDefault:
        ASSERT_EQ(::chmod((folder / DEFAULT_FILE_NAME).c_str(), 0444), 0);
        break;
    case Fault::FileSizeLimit: {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        limit.rlim_cur = static_cast<rlim_t>(c.amount);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
        break;
    }
    case Fault::FullDevice:
        fillDevice(folder, c.amount);
        if (::testing::Test::HasFatalFailure())
            return;
        expectedNames.insert(FILLER_NAME);
        break;
    }

    typeNewInputs(*win.w);
    ASSERT_EQ(win.w->command1()->text(), CAPTION_STALE);
    ASSERT_EQ(win.w->record(), newInputs());
    const QImage before = win.w->picture1()->image();
    win.w->command1()->click();
    QApplication::processEvents();

    // One message, naming exactly the files that failed, with the system's reason.
    ASSERT_EQ(win.messages.size(), 1u);
    const QString& m = win.messages[0];
    EXPECT_EQ(m.contains("\"Kolom.out\""), c.reportFails) << m.toStdString();
    EXPECT_EQ(m.contains("\"default.txt\""), c.defaultFails) << m.toStdString();
    EXPECT_EQ(m.count(QString::fromUtf8(std::strerror(c.error))),
              int(c.reportFails) + int(c.defaultFails))
        << m.toStdString();

    // The screen shows the new results as a healthy folder would.
    EXPECT_EQ(win.w->command1()->text(), CAPTION_FRESH);
    ASSERT_TRUE(win.w->lastResult());
    EXPECT_EQ(win.w->lastResult()->data, newInputs());
    EXPECT_EQ(win.w->grid()->rows(), 5 + 2 * 5 + 1);
    EXPECT_EQ(gridCells(*win.w->grid()), gridCells(*reference.w->grid()));
    EXPECT_NE(win.w->picture1()->image(), before);
    EXPECT_EQ(win.w->picture1()->image(), reference.w->picture1()->image());
    EXPECT_EQ(win.w->picture2()->image(), reference.w->picture2()->image());
    EXPECT_TRUE(win.w->picture2()->isVisible());

    // Reading is still allowed under every fault.
    if (c.fault == Fault::ReportIsAFolder) {
        EXPECT_TRUE(fs::is_directory(folder / REPORT_FILE_NAME));
        EXPECT_EQ(readFile(folder / REPORT_FILE_NAME / "isi.txt"), oldReport);
    } else {
        EXPECT_EQ(readFile(folder / REPORT_FILE_NAME) == oldReport, c.reportFails);
        EXPECT_EQ(readFile(folder / REPORT_FILE_NAME) == newReport, !c.reportFails);
    }
    EXPECT_EQ(readFile(folder / DEFAULT_FILE_NAME), c.defaultFails ? oldDefault : newDefault);
    EXPECT_EQ(namesIn(folder), expectedNames);
}

// ---- faults a test can set up in its own process -----------------------------

class WindowFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WindowFaults, TheButtonReportsEachFailedFileAndShowsTheNewResults) {
    const FaultCase& c = GetParam();
    if ((c.fault == Fault::ReadOnlyFolder || c.fault == Fault::ReadOnlyDefault) &&
        !testing::permissionsAreEnforced())
        GTEST_SKIP() << "permission bits do not bind this user";
    TempFolder dir;
    runFaultCase(c, dir.path());
}

INSTANTIATE_TEST_SUITE_P(InProcess, WindowFaults, ::testing::Values(CASES[0], CASES[1], CASES[2]),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program writing the folder for longer than the window waits: the window
// says the folder is in use, shows the new results and changes no file.
TEST(WindowFolderInUse, TheButtonSaysSoAndChangesNoFile) {
    TempFolder dir;
    writeFile(dir.path() / DEFAULT_FILE_NAME, saveData(oldInputs()));
    Window win(dir.path());
    ASSERT_TRUE(win.messages.empty());
    const std::string oldReport = readFile(dir.path() / REPORT_FILE_NAME);
    const std::string oldDefault = readFile(dir.path() / DEFAULT_FILE_NAME);
    typeNewInputs(*win.w);
    {
        const FolderLock other(dir.path());
        ASSERT_TRUE(other.held());
        win.w->command1()->click();
        QApplication::processEvents();
    }
    ASSERT_EQ(win.messages.size(), 1u);
    const QString& m = win.messages[0];
    EXPECT_EQ(m.count("folder sedang dipakai"), 2) << m.toStdString();
    EXPECT_TRUE(m.contains("\"Kolom.out\"") && m.contains("\"default.txt\"")) << m.toStdString();
    ASSERT_TRUE(win.w->lastResult());
    EXPECT_EQ(win.w->lastResult()->data, newInputs());
    EXPECT_EQ(readFile(dir.path() / REPORT_FILE_NAME), oldReport);
    EXPECT_EQ(readFile(dir.path() / DEFAULT_FILE_NAME), oldDefault);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{std::string(DEFAULT_FILE_NAME),
                                                          std::string(REPORT_FILE_NAME)}));
}

// ---- faults that need a process of their own ---------------------------------

struct ChildRun {
    bool started = false; // the child's test program began
    bool passed = false;
    bool skipped = false;
    QString output;
};

// Runs this binary's child case for `c`, optionally through a wrapper command.
ChildRun runChild(const FaultCase& c, const QStringList& wrapper, const fs::path& folder) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(CASE_VARIABLE, c.name);
    env.insert(FOLDER_VARIABLE, QString::fromStdString(folder.string()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = wrapper;
    args << QCoreApplication::applicationFilePath()
         << "--gtest_filter=WindowFaultsChild.DISABLED_RunsTheCaseNamedInTheEnvironment"
         << "--gtest_also_run_disabled_tests";
    const QString program = args.takeFirst();
    p.start(program, args);
    ChildRun r;
    if (!p.waitForStarted(10000))
        return r;
    p.waitForFinished(120000);
    r.output = QString::fromLocal8Bit(p.readAll());
    r.started = r.output.contains("[==========] Running 1 test");
    r.skipped = r.output.contains("[  SKIPPED ] 1 test");
    r.passed = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
               r.output.contains("[  PASSED  ] 1 test.") && !r.skipped;
    return r;
}

class WindowFaultsInChild : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WindowFaultsInChild, TheButtonReportsEachFailedFileAndShowsTheNewResults) {
    const FaultCase& c = GetParam();
    TempFolder dir;
    QStringList wrapper;
    if (c.fault == Fault::FullDevice) {
        // A private mount namespace, so that the small device the child mounts
        // over the folder is seen by nobody else; without root, a user namespace.
        wrapper << "unshare";
        if (::geteuid() != 0)
            wrapper << "--map-root-user";
        wrapper << "--mount"
                << "--propagation"
                << "private"
                << "--";
    }
    const ChildRun r = runChild(c, wrapper, dir.path());
    if (c.fault == Fault::FullDevice && (!r.started || r.skipped))
        GTEST_SKIP() << "no private small device here:\n" << r.output.toStdString();
    ASSERT_TRUE(r.started) << r.output.toStdString();
    EXPECT_TRUE(r.passed) << r.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(OwnProcess, WindowFaultsInChild,
                         ::testing::Values(CASES[3], CASES[4], CASES[5], CASES[6]),
                         [](const auto& info) { return std::string(info.param.name); });

// Run only by the tests above, in a process of its own.
TEST(WindowFaultsChild, DISABLED_RunsTheCaseNamedInTheEnvironment) {
    const char* name = std::getenv(CASE_VARIABLE);
    const char* folderText = std::getenv(FOLDER_VARIABLE);
    if (!name || !folderText)
        GTEST_SKIP() << "run by WindowFaultsInChild";
    const FaultCase* c = caseNamed(name);
    ASSERT_TRUE(c) << name;
    const fs::path folder = folderText;
    if (c->fault == Fault::FullDevice) {
        // 64 pages: room for both old files, the new ones and nothing much else.
        if (::mount("kolom-penuh", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "tmpfs cannot be mounted: " << std::strerror(errno);
    }
    runFaultCase(*c, folder);
}

} // namespace
} // namespace kolom
