// Memory of a long batch: the Quarnel program runs a data file of 10,000 and
// of 100,000 returns (examples/sample-300.txt over and over) in paper mode,
// and the peak resident size of the process is reported for each. It must
// not grow with the number of returns done (apart from the error entries
// the run keeps until it writes the error file).
//
// Each run uses a program folder of its own (the program copied, its
// libraries linked, the installation copied), so that it never meets the
// lock of another run on the build's folder. A run of 100,000 returns takes
// minutes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Leer(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Carpetas {
  fs::path raiz, programa, datos;

  Carpetas() {
    // In memory when the machine has a memory file system: every return
    // writes its barcode record and images through synced files, and on a
    // disk the syncs, not the program, would set the pace.
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    if (fs::is_directory("/dev/shm")) base = "/dev/shm";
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
};

// Runs the program on `ini`; its exit status and its peak resident size.
int Ejecutar(const Carpetas& c, const fs::path& ini, long& picoKb) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int nulo = ::open("/dev/null", O_RDWR);
    ::dup2(nulo, STDIN_FILENO);
    ::dup2(nulo, STDOUT_FILENO);
    ::dup2(nulo, STDERR_FILENO);
    // The run's temporary files (the barcode images) go with the folders.
    ::setenv("TMPDIR", c.raiz.c_str(), 1);
    const std::string programa = (c.programa / "Quarnel").string();
    const std::string argumento = ini.string();
    ::execl(programa.c_str(), programa.c_str(), argumento.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int estado = 0;
  struct rusage uso {};
  while (::wait4(pid, &estado, 0, &uso) < 0 && errno == EINTR) {
  }
  picoKb = uso.ru_maxrss;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

void BM_LoteEnPapel(benchmark::State& state) {
  const int declaraciones = static_cast<int>(state.range(0));
  Carpetas c;
  const std::string una = Leer(fs::path(QUARNEL_SOURCE_DIR) / "examples/sample-300.txt");
  {
    std::ofstream datos(c.datos / "DATOS.TXT", std::ios::binary);
    for (int i = 0; i < declaraciones; ++i) datos << una;
  }
  const fs::path ini = c.datos / "PARAM.INI";
  std::ofstream(ini, std::ios::binary) << "[PARAMETROS]\r\nF_DATOS=" << (c.datos / "DATOS.TXT").string()
                                       << "\r\nF_ERRORES=" << (c.datos / "ERRORES.TXT").string()
                                       << "\r\nIMPRESORA=PDF\r\nCOP_ADM=0\r\nCOP_INT=0\r\n";
  long picoKb = 0;
  int salida = -1;
  for (auto _ : state) salida = Ejecutar(c, ini, picoKb);

  // How many returns the run closed (success "098" or failure "099"):
  // until every step of the pipeline is built, a batch stops at its first
  // return, and the figure says so.
  const std::string errores = Leer(c.datos / "ERRORES.TXT");
  long cerradas = 0;
  for (std::size_t p = errores.find("|098|"); p != std::string::npos; p = errores.find("|098|", p + 1)) ++cerradas;
  for (std::size_t p = errores.find("|099|"); p != std::string::npos; p = errores.find("|099|", p + 1)) ++cerradas;

  state.counters["pico_rss_kb"] = static_cast<double>(picoKb);
  state.counters["declaraciones_cerradas"] = static_cast<double>(cerradas);
  state.counters["salida"] = salida;
  if (salida == 127 || salida < 0) state.SkipWithError(("the program did not run: status " + std::to_string(salida)).c_str());
}

BENCHMARK(BM_LoteEnPapel)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
