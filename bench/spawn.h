#pragma once
// A whole process a benchmark iteration: spawned, waited for, its exit status checked.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kolom::bench {

// Runs argv[0] with `actions` once an iteration. Exit 0 and 3 (some loads unsafe, as the
// benchmarks' loads are meant to be) count as done; any other ends the benchmark with an error.
inline void spawnEach(benchmark::State& state, char* const argv[],
                      const posix_spawn_file_actions_t* actions) {
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("spawn failed");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}

} // namespace kolom::bench
