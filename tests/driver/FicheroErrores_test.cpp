// The error file on real runs: its journal holds each entry as soon as it is
// made and becomes the error file at the end; a journal that cannot be
// written fails the run with one box and leaves no error file, and no copy
// of an earlier run's in QELERR.TXT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/Ejecucion.h"
#include "tests/support/Montaje.h"

namespace fs = std::filesystem;
using namespace quarnel::test;
using std::chrono::seconds;

namespace {

constexpr char kAnterior[] = "0|094|MEN|----------|de la ejecución anterior\r\n";

// A batch of `n` valid returns.
std::string Lote(int n) {
  std::string datos;
  for (int i = 0; i < n; ++i) datos += Declaracion300();
  return datos;
}

TEST(FicheroErroresTest, AFullDiskFailsTheRunWithOneBoxAndLeavesTheJournalAsItWas) {
  Ejecucion e;
  e.Datos(Lote(100));
  const std::vector<std::string> sinCopias = {"COP_ADM=0", "COP_INT=0"};
  // What the batch writes on a disk with room.
  const Resultado completo = e.Ejecutar({e.Ini(false, sinCopias)});
  ASSERT_EQ(completo.salida, 0) << completo.cajas;
  const std::vector<std::string> todo = TrasLaEntradaInicial(readFile(e.enDatos("ERRORES.TXT")));
  ASSERT_EQ(todo.size(), 100u);

  // Four pages, three of them taken: room for a few dozen entries.
  MontajePequeno disco(e.enDatos("lleno"), 16 * 1024);
  QUARNEL_REQUIERE_MONTAJE(disco);
  writeFile(e.enDatos("lleno/RELLENO"), std::string(12 * 1024, 'x'));
  const std::string errores = e.enDatos("lleno/ERRORES.TXT");
  std::vector<std::string> parametros = sinCopias;
  parametros.push_back("F_ERRORES=" + errores);
  const Resultado r = e.Ejecutar({e.Ini(false, parametros)});

  EXPECT_EQ(r.salida, 1);
  EXPECT_EQ(r.titulos(), std::vector<std::string>{"Agregar Error"}) << "one box, not one per entry: " << r.cajas;
  EXPECT_NE(r.cajas.find("no queda espacio en el dispositivo"), std::string::npos) << r.cajas;
  EXPECT_FALSE(exists(errores)) << "no error file";
  EXPECT_FALSE(exists(e.enPrograma("QELERR.TXT"))) << "nor the copy of the earlier run's";
  // The journal: the start entry, then whole records, the first ones of the
  // batch; the run stopped at the first that did not fit.
  const std::string diario = readFile(errores + ".parcial");
  ASSERT_EQ(diario.rfind("0|094|MEN|", 0), 0u);
  ASSERT_EQ(diario.substr(diario.size() - 2), "\r\n");
  const std::vector<std::string> hechas = TrasLaEntradaInicial(diario);
  ASSERT_GT(hechas.size(), 5u);
  ASSERT_LT(hechas.size(), todo.size());
  EXPECT_EQ(hechas, std::vector<std::string>(todo.begin(), todo.begin() + static_cast<long>(hechas.size())));
}

TEST(FicheroErroresTest, AnErrorFileWhoseFolderWentFailsTheRunAtItsEnd) {
  Ejecucion e;
  const std::string carpeta = e.enDatos("errores");
  fs::create_directory(carpeta);
  const std::string tuberia = e.enDatos("DATOS.TXT");
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  writeFile(e.enPrograma("QELERR.TXT"), kAnterior);
  const std::string errores = carpeta + "/ERRORES.TXT";
  const pid_t pid = e.Lanzar({e.Ini(false, {"F_ERRORES=" + errores})});
  // The run waits for its data; its journal is there, with the start entry.
  ASSERT_TRUE(EsperarEsperaDeEntrada(pid));
  EXPECT_EQ(readFile(errores + ".parcial").rfind("0|094|MEN|", 0), 0u);
  fs::remove_all(carpeta);
  int escritor = ::open(tuberia.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(escritor, 0);
  const std::string declaracion = Declaracion300();
  ASSERT_EQ(::write(escritor, declaracion.data(), declaracion.size()), static_cast<ssize_t>(declaracion.size()));
  ::close(escritor);
  const Resultado r = e.Esperar(pid, seconds(60));

  EXPECT_EQ(r.salida, 1);
  // One box says why (beside the printer's, which says where the jobs go).
  const std::vector<std::string> titulos = r.titulos();
  EXPECT_EQ(std::count(titulos.begin(), titulos.end(), "Grabar Fichero de Errores"), 1) << r.cajas;
  EXPECT_EQ(std::count(titulos.begin(), titulos.end(), "Agregar Error"), 0) << r.cajas;
  EXPECT_NE(r.cajas.find(errores + ".parcial"), std::string::npos) << r.cajas;
  EXPECT_FALSE(exists(errores));
  EXPECT_FALSE(exists(e.enPrograma("QELERR.TXT"))) << "the earlier run's copy is no account of this one";
}

}  // namespace
