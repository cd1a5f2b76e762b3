/* quarnel_medir <report> <program> [arguments...]: runs the program and
 * writes to <report> one line "<exit status> <peak resident KB> <CPU seconds>".
 *
 * The benchmarks start the program through this small process: a process's
 * peak resident size counts what it held before its exec too, and a child
 * forked straight from a benchmark would start as a copy of the benchmark
 * with its batches in memory. */
#include <errno.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s REPORT PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  if (pid < 0) return 126;
  int status = 0;
  struct rusage ru;
  while (wait4(pid, &status, 0, &ru) < 0) {
    if (errno != EINTR) return 126;
  }
  FILE* out = fopen(argv[1], "w");
  if (out == NULL) return 126;
  fprintf(
      out, "%d %ld %.6f\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, ru.ru_maxrss,
      (double)(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + (double)(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6);
  return fclose(out) == 0 ? 0 : 126;
}
