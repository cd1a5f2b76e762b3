// Reading and writing values by property name in value collections of
// growing size: the time per call must not grow with the number of
// properties (both the definitions and the collections are hashed).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/TextFile.h"

namespace {

// An object manager whose object BENCH has `count` properties, alternately
// amounts and texts, loaded from files written for the run.
struct Store {
  explicit Store(int count) {
    std::string pattern = rt::TempFolder() + "/quarnel-bench-XXXXXX";
    folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    std::string properties;
    for (int i = 1; i <= count; ++i) {
      const std::string name = "PROPIEDAD_" + std::to_string(i);
      names.push_back(name);
      properties += "BENCH|" + name + (i % 2 ? "|CUR|2|IMPORTE" : "|STR||") + "|N|N|" + std::to_string(1000 + i) + "|" +
                    std::to_string(i) + "|18|Propiedad " + std::to_string(i) + "\n";
    }
    rt::WriteAllBytes(folder + "/OBJ_OBJ.TXT", "BENCH|Objeto de medida\n");
    rt::WriteAllBytes(folder + "/OBJ_PRO.TXT", properties);
    auto storage = std::make_shared<clsInterfazAlmacenamiento>();
    storage->strFicheroObjetos(folder + "/OBJ_OBJ.TXT");
    storage->strFicheroPropiedades(folder + "/OBJ_PRO.TXT");
    rt::ObjectRef reference = storage;
    loaded = manager.booCargar(reference) && manager.booNuevoObjeto("BENCH", values);
  }
  ~Store() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string folder;
  std::vector<std::string> names;
  clsGestorObjetos manager;
  rt::CollectionRef values = rt::Collection::create();
  bool loaded = false;
};

void BM_ObtenerValor(benchmark::State& state) {
  Store store(static_cast<int>(state.range(0)));
  if (!store.loaded) return state.SkipWithError("definitions did not load");
  std::size_t i = 0;
  for (auto _ : state) {
    rt::Variant value;
    store.manager.booObtenerValor("BENCH", store.names[i], value, store.values);
    benchmark::DoNotOptimize(value);
    i = (i + 7) % store.names.size();
  }
}
BENCHMARK(BM_ObtenerValor)->Arg(50)->Arg(500)->Arg(5000);

void BM_AsignarValor(benchmark::State& state) {
  Store store(static_cast<int>(state.range(0)));
  if (!store.loaded) return state.SkipWithError("definitions did not load");
  const rt::Variant value = rt::Currency::fromLong(12);
  std::size_t i = 0;
  for (auto _ : state) {
    store.manager.booAsignarValor("BENCH", store.names[i], value, store.values);
    i = (i + 7) % store.names.size();
  }
}
BENCHMARK(BM_AsignarValor)->Arg(50)->Arg(500)->Arg(5000);

// Gathering all print values of the object, for the cost per property.
void BM_AgregarMAC_IMP(benchmark::State& state) {
  Store store(static_cast<int>(state.range(0)));
  if (!store.loaded) return state.SkipWithError("definitions did not load");
  for (auto _ : state) {
    auto target = rt::Collection::create();
    store.manager.booAgregarMAC_IMP(store.values, "BENCH", target, false);
    benchmark::DoNotOptimize(target);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AgregarMAC_IMP)->Arg(500);

}  // namespace
