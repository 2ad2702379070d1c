// Runs a program with its output thrown away and prints its peak resident
// memory in KiB; status 1 when it did not end with status 0.
//
// A child's peak is counted from the memory of the process it was forked
// from, so a benchmark that holds a full table cannot measure it directly;
// this small process forks the program instead.
//
// Usage: peak_memory PROGRAM [ARGUMENT...]
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
