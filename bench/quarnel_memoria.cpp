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

#include <fstream>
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

  state.counters["pico_rss_kb"] = static_cast<double>(picoKb);
  state.counters["declaraciones_cerradas"] = static_cast<double>(cerradas);
  state.counters["salida"] = salida;
  if (salida == 127 || salida < 0)
    state.SkipWithError(("the program did not run: status " + std::to_string(salida)).c_str());
}

BENCHMARK(BM_LoteEnPapel)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
