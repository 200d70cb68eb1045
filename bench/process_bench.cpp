// Whole processes, from the fork to the exit: kolom-batch on the worked example against a
// program that only writes one file.

#include "fixtures.h"
#include "storage/default_file.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it hands the child the environment of the
// benchmark.
extern char** environ;

namespace kolom {
namespace {

void spawnIn(benchmark::State& state, const char* program) {
    testing::TempFolder folder;
    folder.write(std::string(DEFAULT_FILE_NAME), saveData(testing::workedExample()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child changes its folder. A relative program path would be looked up from there,
    // after the change.
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    char* argv[] = {const_cast<char*>(program), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so anything but 0 is a failure.
        if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("spawn failed");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The exit status means something only after a normal exit; a child ended by a signal
        // counts as failed too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

// The work happens in the child, outside the CPU time of this process, so wall time is what
// counts.
BENCHMARK_CAPTURE(spawnIn, trivial, KOLOM_BENCH_TRIVIAL_EXE)
    ->Name("process/trivial")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(spawnIn, batch, KOLOM_BENCH_BATCH_EXE)
    ->Name("process/batch-worked")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace kolom
