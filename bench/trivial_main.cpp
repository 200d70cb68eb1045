// The least a process can do that writes a file: the floor of process/trivial.

#include <cstdio>

int main() {
    std::FILE* f = std::fopen("trivial.txt", "w");
    if (!f)
        return 1;
    std::fputs("1\n", f);
    return std::fclose(f) == 0 ? 0 : 1;
}
