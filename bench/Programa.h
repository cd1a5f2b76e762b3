// Running the Quarnel program of the build's program folder on a batch, for
// the benchmarks: a program folder of its own for every run (the program
// copied, its libraries linked, the installation copied), so that it never
// meets the lock or the result files of another run, and a data folder for
// the host's files. Both are on the memory file system when the machine has
// one: every return writes its barcode record and images through synced
// files, and on a disk the syncs, not the program, would set the pace.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

struct Carpetas {
  fs::path raiz, programa, datos;

  // On the memory file system (/dev/shm where there is one), or with
  // `disco` on disk: below the benchmark's own folder of the build tree.
  explicit Carpetas(bool disco = false) {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    if (fs::is_directory("/dev/shm")) base = "/dev/shm";
#ifdef QUARNEL_BENCH_DIR
    if (disco) base = QUARNEL_BENCH_DIR;
#endif
    std::string pattern = base + "/quarnel-bench-XXXXXX";
    raiz = ::mkdtemp(pattern.data()) ? pattern : std::string();
    programa = raiz / "programa";
    datos = raiz / "datos";
    fs::create_directories(programa);
    fs::create_directories(datos);
    for (const auto& e : fs::directory_iterator(QUARNEL_PROGRAM_DIR)) {
      const std::string nombre = e.path().filename().string();
      if (nombre == "Quarnel") {
        fs::copy_file(e.path(), programa / nombre);
      } else if (nombre.rfind("lib", 0) == 0) {
        fs::create_symlink(e.path(), programa / nombre);
      } else if (nombre == "_PRN" || nombre == "_OBJ" || nombre == "_WMF" || nombre == "qel.ico") {
        fs::copy(e.path(), programa / nombre, fs::copy_options::recursive);
      }
    }
  }
  ~Carpetas() {
    std::error_code ignored;
    fs::remove_all(raiz, ignored);
  }
  Carpetas(const Carpetas&) = delete;
  Carpetas& operator=(const Carpetas&) = delete;

  // Writes the parameter file PARAM.INI of the data folder for DATOS.TXT and
  // ERRORES.TXT there; `extra` holds further "KEY=value" lines. Its path.
  fs::path Ini(const std::vector<std::string>& extra) const {
    const fs::path ini = datos / "PARAM.INI";
    std::ofstream out(ini, std::ios::binary);
    out << "[PARAMETROS]\r\nF_DATOS=" << (datos / "DATOS.TXT").string()
        << "\r\nF_ERRORES=" << (datos / "ERRORES.TXT").string() << "\r\nIMPRESORA=PDF\r\n";
    for (const std::string& linea : extra) out << linea << "\r\n";
    return ini;
  }
};

// What one run of the program used.
struct Uso {
  int salida = -1;      // exit status; -1 when ended by a signal or not started
  double segundos = 0;  // wall-clock time
  double cpu = 0;       // user and system time of the process
  long picoKb = 0;      // peak resident size
};

// Runs the program of `c` on `ini`, standard streams on /dev/null, its
// temporary files with the folders; `entorno` holds "NAME=value" texts added
// to its environment. The program is started through quarnel_medir
// (bench/medir.c), which reports its exit status, peak resident size and CPU
// time: forked straight from here, the program would count the benchmark's
// own memory in its peak.
inline Uso Ejecutar(const Carpetas& c, const fs::path& ini, const std::vector<std::string>& entorno = {}) {
  Uso uso;
  const fs::path informe = c.raiz / "uso.txt";
  fs::remove(informe);
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int nulo = ::open("/dev/null", O_RDWR);
    ::dup2(nulo, STDIN_FILENO);
    ::dup2(nulo, STDOUT_FILENO);
    ::dup2(nulo, STDERR_FILENO);
    ::setenv("TMPDIR", c.raiz.c_str(), 1);
    for (const std::string& e : entorno) ::putenv(const_cast<char*>(e.c_str()));
    const std::string medir = QUARNEL_BENCH_MEDIR;
    const std::string programa = (c.programa / "Quarnel").string();
    const std::string argumento = ini.string();
    ::execl(medir.c_str(), medir.c_str(), informe.c_str(), programa.c_str(), argumento.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (pid < 0) return uso;
  int estado = 0;
  while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
  }
  uso.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::ifstream in(informe);
  if (!(WIFEXITED(estado) && WEXITSTATUS(estado) == 0 && in >> uso.salida >> uso.picoKb >> uso.cpu)) uso.salida = -1;
  return uso;
}

// How many entries of an error file carry the code ("098": returns done,
// "099": returns that failed).
inline long Entradas(const std::string& errores, const std::string& codigo) {
  long n = 0;
  const std::string buscado = "|" + codigo + "|";
  for (std::size_t p = errores.find(buscado); p != std::string::npos; p = errores.find(buscado, p + 1)) ++n;
  return n;
}

}  // namespace bench
