// A program for launch tests: writes what it was started with (working
// folder, arguments, whether standard input is at its end, the descriptors it
// inherited above the standard three) to the file named by ORVO_RECORD_TO,
// as NUL-separated fields, through a temporary name so a reader never sees
// half of it.
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* target = std::getenv("ORVO_RECORD_TO");
    if (!target) return 2;
    std::string record;
    char cwd[4096];
    record += getcwd(cwd, sizeof cwd) ? cwd : "?";
    record += '\0';
    char c;
    record += read(0, &c, 1) == 0 ? "stdin:eof" : "stdin:open";
    record += '\0';
    std::string fds = "fds:";
    if (DIR* d = opendir("/proc/self/fd")) {
        const int own = dirfd(d);
        while (const dirent* e = readdir(d)) {
            const int fd = std::atoi(e->d_name);
            if (e->d_name[0] != '.' && fd > 2 && fd != own) fds += std::string(e->d_name) + ",";
        }
        closedir(d);
    }
    record += fds;
    record += '\0';
    for (int i = 0; i < argc; ++i) {
        record += argv[i];
        record += '\0';
    }
    const std::string part = std::string(target) + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return 3;
    std::fwrite(record.data(), 1, record.size(), f);
    std::fclose(f);
    return std::rename(part.c_str(), target) == 0 ? 0 : 4;
}
