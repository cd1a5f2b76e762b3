// A whole run of the Quarnel program on batches of N valid returns of all
// seven models (bench/Lote.h), as a host starts it: paper mode without
// copies for N = 1,000, 10,000 and 100,000, paper mode with one
// administration and one taxpayer copy for N = 1,000 and 10,000 on the
// memory file system and on disk, and internet mode on a full filing of
// each model (its limit, 100 returns).
// Each run reports returns a second (wall clock; the program is one process
// on one core), its CPU time and the peak resident size of the process. In
// the same run the program's barcode symbols are recorded (bench/
// registro_zint.c, preloaded) and libzint's own command-line tool makes the
// same symbols (same data and options, PDF417, PNG, in batches): the
// reference for the inherent cost.
//
// Then several batches at once: 1, 4 and 8 workers, each with a program
// folder of its own, as docs/parallel-batches.md describes.
//
// At the end a table of the figures is printed. QUARNEL_BENCH_N (a
// comma-separated list) replaces the list of N for both paper modes, say
// QUARNEL_BENCH_N=1000 for a run of a minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench/Lote.h"
#include "bench/Programa.h"

namespace fs = std::filesystem;

namespace {

struct Fila {
  std::string modo;
  long n = 0;
  long hechas = 0;
  bench::Uso uso;
  long simbolos = 0;
  double zint = -1;  // seconds; -1 not measured
};
std::vector<Fila>& Filas() {
  static std::vector<Fila> filas;
  return filas;
}

const std::vector<bench::Plantilla>& Plantillas() {
  static const std::vector<bench::Plantilla> p = bench::Plantillas(QUARNEL_SOURCE_DIR);
  return p;
}

// The time libzint's command-line tool takes for the recorded symbols, made
// in batches of the same options (level, columns, place in a sequence and
// scale; one process for each), as PNG files in `salida`. -1 when the tool
// is missing or fails.
double TiempoZint(const fs::path& registro, const fs::path& salida, long& simbolos) {
  std::ifstream in(registro, std::ios::binary);
  std::map<std::tuple<int, int, int, int, std::string>, std::vector<std::string>> grupos;
  std::vector<std::tuple<int, int, int, int, std::string, std::string>> sueltos;  // data holding a line end
  simbolos = 0;
  std::string cabecera;
  while (std::getline(in, cabecera)) {
    int o1, o2, indice, total, n;
    char escala[32] = "";
    if (std::sscanf(cabecera.c_str(), "%d %d %d %d %31s %d", &o1, &o2, &indice, &total, escala, &n) != 6) break;
    std::string datos(static_cast<std::size_t>(n), '\0');
    in.read(datos.data(), n);
    in.get();
    ++simbolos;
    if (datos.find_first_of("\r\n") == std::string::npos) {
      grupos[{o1, o2, indice, total, escala}].push_back(datos);
    } else {
      sueltos.emplace_back(o1, o2, indice, total, escala, datos);
    }
  }
  fs::create_directories(salida);
  auto opciones = [](int o1, int o2, int indice, int total, const std::string& escala) {
    std::string r = "zint --binary -b 55 --scale=" + escala + " --filetype=PNG";
    if (o1 >= 0) r += " --secure=" + std::to_string(o1);
    if (o2 > 0) r += " --cols=" + std::to_string(o2);
    if (total > 1) r += " --structapp=" + std::to_string(indice) + "," + std::to_string(total);
    return r;
  };
  // The inputs first, so that only the tool is timed.
  std::vector<std::string> ordenes;
  int g = 0;
  for (const auto& [clave, lista] : grupos) {
    const fs::path entrada = salida / ("grupo" + std::to_string(++g) + ".txt");
    std::ofstream out(entrada, std::ios::binary);
    for (const std::string& d : lista) out << d << '\n';
    const auto& [o1, o2, indice, total, escala] = clave;
    ordenes.push_back(opciones(o1, o2, indice, total, escala) + " --batch -i '" + entrada.string() + "' -o '" +
                      (salida / ("g" + std::to_string(g) + "-~~~~~~~.png")).string() + "' >/dev/null 2>&1");
  }
  int s = 0;
  for (const auto& [o1, o2, indice, total, escala, datos] : sueltos) {
    const fs::path entrada = salida / ("suelto" + std::to_string(++s) + ".dat");
    std::ofstream(entrada, std::ios::binary) << datos;
    ordenes.push_back(opciones(o1, o2, indice, total, escala) + " -i '" + entrada.string() + "' -o '" +
                      (salida / ("s" + std::to_string(s) + ".png")).string() + "' >/dev/null 2>&1");
  }
  const auto inicio = std::chrono::steady_clock::now();
  for (const std::string& orden : ordenes) {
    if (std::system(orden.c_str()) != 0) return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// One run of `n` returns with the parameter lines `extra`; `referencia`
// also times the zint tool on the run's symbols. With `modelo`, an internet
// run of that model's returns into ENVIO.ZIP of the data folder.
void Lote(benchmark::State& state, const std::string& modo, long n, const std::vector<std::string>& extra,
          bool referencia, const std::string& modelo = "", bool disco = false) {
  bench::Carpetas c(disco);
  {
    std::ofstream datos(c.datos / "DATOS.TXT", std::ios::binary);
    datos << bench::Lote(Plantillas(), n, modelo, !modelo.empty());
  }
  std::vector<std::string> lineas = extra;
  if (!modelo.empty()) lineas.push_back("F_INTERNET=" + (c.datos / "ENVIO.ZIP").string());
  const fs::path ini = c.Ini(lineas);
  const fs::path registro = c.raiz / "simbolos.txt";
  const fs::path shim = fs::path(QUARNEL_BENCH_DIR) / "libquarnel_registro_zint.so";
  const std::vector<std::string> entorno = {"QUARNEL_REGISTRO_ZINT=" + registro.string(),
                                            "LD_PRELOAD=" + shim.string()};
  Fila fila;
  fila.modo = modo;
  fila.n = n;
  for (auto _ : state) {
    fs::remove(registro);
    fila.uso = bench::Ejecutar(c, ini, entorno);
    state.SetIterationTime(fila.uso.segundos);
  }
  const std::string errores = bench::LeerFichero((c.datos / "ERRORES.TXT").string());
  fila.hechas = bench::Entradas(errores, "098");
  if (referencia) fila.zint = TiempoZint(registro, c.raiz / "zint", fila.simbolos);

  state.counters["declaraciones_s"] = fila.uso.segundos > 0 ? static_cast<double>(fila.hechas) / fila.uso.segundos : 0;
  state.counters["cpu_s"] = fila.uso.cpu;
  state.counters["pico_rss_kb"] = static_cast<double>(fila.uso.picoKb);
  state.counters["hechas"] = static_cast<double>(fila.hechas);
  if (fila.zint >= 0) {
    state.counters["zint_s"] = fila.zint;
    state.counters["simbolos"] = static_cast<double>(fila.simbolos);
  }
  Filas().push_back(fila);
  if (fila.uso.salida != 0 || fila.hechas != n) {
    state.SkipWithError(("the run did not do every return: status " + std::to_string(fila.uso.salida) + ", " +
                         std::to_string(fila.hechas) + " of " + std::to_string(n) + " done")
                            .c_str());
  }
}

void BM_PapelSinCopias(benchmark::State& state) {
  Lote(state, "paper, no copies", state.range(0), {"COP_ADM=0", "COP_INT=0"}, true);
}
void BM_PapelUnaYUna(benchmark::State& state) {
  Lote(state, "paper, 1 + 1 copies", state.range(0), {"COP_ADM=1", "COP_INT=1"}, true);
}
// The same with the program folder, the data and the temporary files on disk.
void BM_PapelUnaYUnaEnDisco(benchmark::State& state) {
  Lote(state, "paper, 1 + 1, on disk", state.range(0), {"COP_ADM=1", "COP_INT=1"}, true, "", true);
}
// One filing of one model (its first example return, so that year and
// period agree).
void BM_Internet(benchmark::State& state) {
  const std::string modelo = bench::kModelos[state.range(1)];
  Lote(state, "internet, model " + modelo, state.range(0), {}, true, modelo);
}

// Several batches at once, as a host with several workers runs them: each
// worker a program folder of its own and a batch of `n` returns, all started
// together. The figure is the returns of all workers over the time until the
// last one ends.
struct Paralelo {
  int trabajadores = 0;
  long n = 0;
  std::string modo;
  double segundos = 0;
  long hechas = 0;
  long picoKb = 0;
};
std::vector<Paralelo>& FilasParalelo() {
  static std::vector<Paralelo> filas;
  return filas;
}

void BM_Trabajadores(benchmark::State& state) {
  const int trabajadores = static_cast<int>(state.range(0));
  const long n = state.range(1);
  const bool copias = state.range(2) != 0;
  std::vector<std::unique_ptr<bench::Carpetas>> carpetas;
  std::vector<fs::path> inis;
  const std::string datos = bench::Lote(Plantillas(), n);
  for (int i = 0; i < trabajadores; ++i) {
    carpetas.push_back(std::make_unique<bench::Carpetas>());
    std::ofstream(carpetas.back()->datos / "DATOS.TXT", std::ios::binary) << datos;
    inis.push_back(carpetas.back()->Ini(copias ? std::vector<std::string>{"COP_ADM=1", "COP_INT=1"}
                                               : std::vector<std::string>{"COP_ADM=0", "COP_INT=0"}));
  }
  Paralelo fila;
  fila.trabajadores = trabajadores;
  fila.n = n;
  fila.modo = copias ? "paper, 1 + 1 copies" : "paper, no copies";
  for (auto _ : state) {
    std::vector<std::thread> hilos;
    std::vector<bench::Uso> usos(static_cast<std::size_t>(trabajadores));
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < trabajadores; ++i) {
      hilos.emplace_back([&, i] {
        usos[static_cast<std::size_t>(i)] =
            bench::Ejecutar(*carpetas[static_cast<std::size_t>(i)], inis[static_cast<std::size_t>(i)]);
      });
    }
    for (std::thread& h : hilos) h.join();
    fila.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    state.SetIterationTime(fila.segundos);
    for (const bench::Uso& u : usos) fila.picoKb = std::max(fila.picoKb, u.picoKb);
  }
  for (const auto& c : carpetas) {
    fila.hechas += bench::Entradas(bench::LeerFichero((c->datos / "ERRORES.TXT").string()), "098");
  }
  state.counters["declaraciones_s"] = fila.segundos > 0 ? static_cast<double>(fila.hechas) / fila.segundos : 0;
  state.counters["hechas"] = static_cast<double>(fila.hechas);
  FilasParalelo().push_back(fila);
  if (fila.hechas != n * trabajadores) state.SkipWithError("a worker did not do every return");
}

std::vector<long> Tamanos() {
  std::vector<long> r;
  if (const char* lista = std::getenv("QUARNEL_BENCH_N")) {
    std::stringstream in(lista);
    std::string uno;
    while (std::getline(in, uno, ',')) r.push_back(std::strtol(uno.c_str(), nullptr, 10));
  }
  if (r.empty()) r = {1'000, 10'000, 100'000};
  return r;
}

void Imprimir() {
  std::printf("\n%-22s %8s %8s %12s %9s %12s %9s %9s %7s\n", "mode", "N", "done", "returns/s", "cpu s", "peak RSS KB",
              "symbols", "zint s", "x zint");
  for (const Fila& f : Filas()) {
    char zint[32] = "-", razon[32] = "-";
    if (f.zint >= 0) {
      std::snprintf(zint, sizeof zint, "%.2f", f.zint);
      if (f.zint > 0) std::snprintf(razon, sizeof razon, "%.2f", f.uso.segundos / f.zint);
    }
    std::printf("%-22s %8ld %8ld %12.0f %9.2f %12ld %9ld %9s %7s\n", f.modo.c_str(), f.n, f.hechas,
                f.uso.segundos > 0 ? static_cast<double>(f.hechas) / f.uso.segundos : 0.0, f.uso.cpu, f.uso.picoKb,
                f.simbolos, zint, razon);
  }
  if (FilasParalelo().empty()) return;
  std::printf("\n%-22s %8s %12s %8s %10s %12s %12s\n", "workers (own folders)", "N each", "mode", "done", "seconds",
              "returns/s", "peak RSS KB");
  for (const Paralelo& p : FilasParalelo()) {
    std::printf("%-22d %8ld %12s %8ld %10.2f %12.0f %12ld\n", p.trabajadores, p.n,
                p.modo == "paper, no copies" ? "no copies" : "1 + 1", p.hechas, p.segundos,
                p.segundos > 0 ? static_cast<double>(p.hechas) / p.segundos : 0.0, p.picoKb);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool elegidos = std::getenv("QUARNEL_BENCH_N") != nullptr;
  for (long n : Tamanos()) {
    benchmark::RegisterBenchmark("BM_PapelSinCopias", BM_PapelSinCopias)
        ->Arg(n)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (long n : Tamanos()) {
    if (!elegidos && n > 10'000) continue;
    benchmark::RegisterBenchmark("BM_PapelUnaYUna", BM_PapelUnaYUna)
        ->Arg(n)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (long n : Tamanos()) {
    if (n > 10'000) continue;
    benchmark::RegisterBenchmark("BM_PapelUnaYUnaEnDisco", BM_PapelUnaYUnaEnDisco)
        ->Arg(n)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  // A filing holds at most 100 returns.
  for (int modelo = 0; modelo < 7; ++modelo) {
    benchmark::RegisterBenchmark("BM_Internet", BM_Internet)
        ->Args({100, modelo})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (int copias = 0; copias <= 1; ++copias) {
    for (int trabajadores : {1, 4, 8}) {
      benchmark::RegisterBenchmark("BM_Trabajadores", BM_Trabajadores)
          ->Args({trabajadores, copias ? 200 : 1000, copias})
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Imprimir();
  return 0;
}
