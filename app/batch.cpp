/*
 * Recalculates the column of one folder and looks after the standard streams of a program without
 * a window. recalculateFolder takes loaded field texts through a record into recalculate, gathers
 * every refusal and write failure as a message, and derives the exit code from them; runBatch is
 * the same run without the result. printMessages sends the gathered texts to standard error, one
 * line each. The two functions for standard output pass the exit code through and end in
 * outputFailure when bytes are lost. openClosedStandardStreams has to run before other files are
 * opened, since it can only fill numbers that are still free.
 */
#include "app/batch.h"

#include "recalc/recalculation.h"
#include "storage/default_file.h"
#include "storage/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace kolom {

std::filesystem::path workingFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : folder;
}

namespace {

void printLine(std::string_view prefix, const std::string& text) {
    std::string line(prefix);
    for (char c : text) {
        if (c == '\0')
            line += "\u2400";
        else
            line += c;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void printMessages(const std::vector<std::string>& warnings,
                   const std::vector<std::string>& messages) {
    for (const std::string& w : warnings)
        printLine("Peringatan: ", w);
    for (const std::string& m : messages)
        printLine("", m);
}

bool openClosedStandardStreams() {
    bool outputClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        // Only EBADF means that the number is closed; after any other failure the descriptor is
        // left as it is.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one, since those below it are open.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // Usually open already returned fd and nothing is left to do. A failed open leaves the
        // stream closed, yet standard output is still reported as closed below.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
        outputClosed = outputClosed || fd == 1;
    }
    return outputClosed;
}

namespace {

// An err of 0 means that the cause is unknown and is reported as EIO.
int outputFailure(int err) {
    printLine("", "Keluaran standar tidak dapat ditulis: " +
                      std::string(std::strerror(err != 0 ? err : EIO)) +
                      "; hasilnya tidak lengkap.");
    return 1;
}

} // namespace

int writeStandardOutput(std::string_view text, int exitCode) {
    // Straight to the descriptor, so that the first failure keeps its cause.
    if (std::fflush(stdout) != 0)
        return outputFailure(errno);
    while (!text.empty()) {
        // write may take only part of the text: if it takes 4 of 10 bytes, the loop goes on with
        // the other 6.
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure too, since repeating it could loop without end.
        if (n <= 0)
            return outputFailure(n < 0 ? errno : EIO);
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return exitCode;
}

int finishStandardOutput(int exitCode) {
    // ferror may tell of an earlier failed write whose errno is long gone. Clearing errno keeps an
    // unrelated old value from being named as the cause.
    errno = 0;
    bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
    int err = errno;
    // The stream is closed even after a failed flush, but the error of fclose is taken only when
    // nothing failed before, so the first cause is the one reported.
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        err = errno;
    }
    return failed ? outputFailure(err) : exitCode;
}

BatchOutcome runBatch(const std::filesystem::path& folder, const NumberStyle& style,
                      const ExtraFiles& extras) {
    return recalculateFolder(folder, style, extras).outcome;
}

BatchRun recalculateFolder(const std::filesystem::path& folder, const NumberStyle& style,
                           const ExtraFiles& extras) {
    BatchRun run;
    BatchOutcome& out = run.outcome;
    const DefaultFileLoad load = loadDefaultFile(folder);
    out.warnings = load.warnings();
    // Both early returns leave run.hasil empty and keep the warnings gathered so far.
    if (load.state != DefaultFileLoad::State::Read) {
        out.exitCode = 1;
        out.messages.push_back(load.problem);
        return run;
    }

    if (load.refused()) {
        out.exitCode = 1;
        out.messages.push_back(load.refusal());
        return run;
    }

    DataKolom record = recordFromFieldTexts(load.fieldTexts);
    // Set after the record is built, so this replaces whatever rules recordFromFieldTexts gave it.
    record.aturan = load.aturan.aturan;
    Recalculation r = recalculate(record, style, folder, WritePolicy::AllOrNothing, extras);
    for (const std::string& reason : r.refusals)
        out.messages.push_back(reason);
    for (const FileFailure& f : r.writeFailures)
        out.messages.push_back(f.message());
    out.warnings.insert(out.warnings.end(), r.warnings.begin(), r.warnings.end());
    // Any message means failure; warnings alone leave the exit code at 0.
    out.exitCode = out.messages.empty() ? 0 : 1;
    if (out.exitCode == 0)
        run.hasil = std::move(r.hasil);
    return run;
}

} // namespace kolom
