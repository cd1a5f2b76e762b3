// Memory of a long batch: the Quarnel program runs a data file of 10,000 and
// of 100,000 returns (examples/sample-300.txt over and over) in paper mode,
// and the peak resident size of the process is reported for each. It must
// not grow with the number of returns done: each error entry goes to the
// journal as it is made, none is kept. The target: the peak of 100,000
// returns within 10% of the peak of 10,000 (the run of 100,000 reports an
// error otherwise).
//
// Each run uses a program folder of its own (the program copied, its
// libraries linked, the installation copied), so that it never meets the
// lock of another run on the build's folder. A run of 100,000 returns takes
// minutes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>

#include "bench/Lote.h"
#include "bench/Programa.h"

namespace fs = std::filesystem;

namespace {

using bench::Carpetas;
using bench::LeerFichero;

void BM_LoteEnPapel(benchmark::State& state) {
  const int declaraciones = static_cast<int>(state.range(0));
  Carpetas c;
  const std::string una = LeerFichero((fs::path(QUARNEL_SOURCE_DIR) / "examples/sample-300.txt").string());
  {
    std::ofstream datos(c.datos / "DATOS.TXT", std::ios::binary);
    for (int i = 0; i < declaraciones; ++i) datos << una;
  }
  const fs::path ini = c.Ini({"COP_ADM=0", "COP_INT=0"});
  bench::Uso uso;
  for (auto _ : state) uso = bench::Ejecutar(c, ini);
  const long picoKb = uso.picoKb;
  const int salida = uso.salida;

  // How many returns the run closed (success "098" or failure "099"):
  // until every step of the pipeline is built, a batch stops at its first
  // return, and the figure says so.
  const std::string errores = LeerFichero((c.datos / "ERRORES.TXT").string());
  const long cerradas = bench::Entradas(errores, "098") + bench::Entradas(errores, "099");

  // The peak of each batch size measured so far, for the target.
  static std::map<int, long> picos;
  picos[declaraciones] = picoKb;

  state.counters["pico_rss_kb"] = static_cast<double>(picoKb);
  state.counters["declaraciones_cerradas"] = static_cast<double>(cerradas);
  state.counters["salida"] = salida;
  if (salida == 127 || salida < 0) {
    state.SkipWithError(("the program did not run: status " + std::to_string(salida)).c_str());
  } else if (declaraciones == 100'000 && picos.count(10'000) && picos[10'000] > 0) {
    const double crecimiento = static_cast<double>(picoKb) / static_cast<double>(picos[10'000]);
    state.counters["pico_sobre_10000"] = crecimiento;
    if (crecimiento > 1.10) {
      state.SkipWithError(("the peak memory grows with the returns: " + std::to_string(picoKb) + " kB against " +
                           std::to_string(picos[10'000]) + " kB for 10,000")
                              .c_str());
    }
  }
}

BENCHMARK(BM_LoteEnPapel)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
