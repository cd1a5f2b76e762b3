// A run killed with SIGKILL at any moment, in paper mode with copies and in
// internet mode: the host's files are as they were, every result file is the
// old one or the new one and whole, the journal holds the first entries of
// the run, whole, and the next run succeeds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>

#include "bench/Lote.h"
#include "tests/support/Ejecucion.h"

namespace fs = std::filesystem;
using namespace quarnel::test;
using std::chrono::milliseconds;

namespace {

// Waits for the program; its exit status (-1 when a signal ended it). The
// print jobs are checked here for being whole only: passing each of a few
// hundred through qpdf, as Ejecucion::Esperar does, would take minutes.
int Esperar(pid_t pid) {
  int estado = 0;
  while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

bool EmpiezaPor(const std::string& texto, const std::string& inicio) { return texto.rfind(inicio, 0) == 0; }
bool TerminaEn(const std::string& texto, const std::string& fin) {
  return texto.size() >= fin.size() && texto.compare(texto.size() - fin.size(), fin.size(), fin) == 0;
}

// Puts the temporary root on the memory file system, when the machine has
// one, while the folders of the runs are made: a few hundred returns printed
// with copies sync a few hundred files, which on a disk would set the pace
// of the test.
class RaizEnMemoria {
 public:
  RaizEnMemoria() {
    if (const char* antes = std::getenv("TMPDIR")) antes_ = antes;
    if (fs::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
  }
  void Restaurar() {
    if (antes_) {
      ::setenv("TMPDIR", antes_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> antes_;
};

struct Modo {
  const char* nombre;
  bool internet;
  long declaraciones;
};

class EjecucionMatadaTest : public ::testing::TestWithParam<Modo> {
 protected:
  void SetUp() override {
    raiz_.Restaurar();
    const Modo& modo = GetParam();
    // Returns of one model, year and period, each with its own identifier:
    // one filing file can hold them all.
    e_.Datos(bench::Lote(bench::Plantillas(sourcePath()), modo.declaraciones, "300", true));
    ini_ = e_.Ini(modo.internet);
    datos_ = readFile(e_.enDatos("DATOS.TXT"));
    parametros_ = readFile(ini_);
    fs::create_directory(e_.enDatos("tmp"));
    arranque_.entorno = {"TMPDIR=" + e_.enDatos("tmp")};
  }

  std::string Errores() const { return e_.enDatos("ERRORES.TXT"); }
  std::string Envio() const { return e_.enDatos("ENVIO.ZIP"); }

  // Takes the print jobs away, as the host does; each must be whole. Gives
  // how many there were.
  long RecogerTrabajos() {
    long trabajos = 0;
    std::error_code ec;
    for (const auto& entrada : fs::recursive_directory_iterator(e_.enPrograma("_IMPRESION"), ec)) {
      const std::string nombre = entrada.path().filename().string();
      if (!entrada.is_regular_file() || nombre[0] == '.') continue;
      // The name the system gives is UTF-8, not a path of the program's.
      std::ifstream in(entrada.path(), std::ios::binary);
      const std::string trabajo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_TRUE(EmpiezaPor(trabajo, "%PDF-") && trabajo.find("%%EOF", trabajo.size() - 8) != std::string::npos)
          << "a torn print job: " << nombre;
      fs::remove(entrada.path());
      ++trabajos;
    }
    return trabajos;
  }

  // What a run done whole leaves.
  void Referencia() {
    const auto inicio = std::chrono::steady_clock::now();
    const int salida = Esperar(e_.Lanzar({ini_}, arranque_));
    duracion_ = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - inicio);
    ASSERT_EQ(salida, 0) << readFile(e_.enDatos("stderr.txt"));
    registros_ = TrasLaEntradaInicial(readFile(Errores()));
    ASSERT_GE(registros_.size(), static_cast<std::size_t>(GetParam().declaraciones));
    qelpdf_ = readFile(e_.enPrograma("QELPDF.TXT"));
    qelnet_ = readFile(e_.enPrograma("QELNET.TXT"));
    ASSERT_FALSE(qelpdf_.empty());
    const long trabajos = RecogerTrabajos();
    if (!GetParam().internet) ASSERT_EQ(trabajos, GetParam().declaraciones) << "one print job a return";
  }

  // Every file is the old one or the new one, and whole.
  void Comprobar() {
    EXPECT_EQ(readFile(ini_), parametros_) << "the host's parameter file";
    EXPECT_EQ(readFile(e_.enDatos("DATOS.TXT")), datos_) << "the host's data file";
    EXPECT_EQ(readFile(e_.enPrograma("QELPAR.TXT")), parametros_);
    EXPECT_EQ(readFile(e_.enPrograma("QELDAT.TXT")), datos_);
    const std::string qelerr = readFile(e_.enPrograma("QELERR.TXT"));
    EXPECT_TRUE(EmpiezaPor(qelerr, "0|094|MEN|") && TrasLaEntradaInicial(qelerr) == registros_) << "QELERR.TXT";
    // The barcode record of one return or another: all are as long.
    EXPECT_EQ(readFile(e_.enPrograma("QELPDF.TXT")).size(), qelpdf_.size()) << "QELPDF.TXT";

    // The error file: there and whole, or gone with its journal holding
    // the first entries of the run, each whole. Either tells the host which
    // returns were printed: each return's job is put in place before its
    // closing entry is made.
    const long trabajos = RecogerTrabajos();
    const bool hayErrores = exists(Errores());
    const bool hayDiario = exists(Errores() + ".parcial");
    EXPECT_FALSE(hayErrores && hayDiario);
    if (!hayErrores && !hayDiario) EXPECT_EQ(trabajos, 0) << "returns printed, and no account of them";
    if (hayErrores) {
      const std::string errores = readFile(Errores());
      EXPECT_TRUE(EmpiezaPor(errores, "0|094|MEN|") && TrasLaEntradaInicial(errores) == registros_) << errores;
      // The error file of this run, which printed every return, or of the
      // one before, and this one was killed before it printed any.
      if (!GetParam().internet) EXPECT_TRUE(trabajos == 0 || trabajos == GetParam().declaraciones) << trabajos;
    }
    if (hayDiario) {
      const std::string diario = readFile(Errores() + ".parcial");
      if (!diario.empty()) {
        EXPECT_TRUE(EmpiezaPor(diario, "0|094|MEN|")) << diario;
        EXPECT_TRUE(TerminaEn(diario, "\r\n")) << "a torn entry: " << diario;
        const std::vector<std::string> hechas = TrasLaEntradaInicial(diario);
        ASSERT_LE(hechas.size(), registros_.size());
        EXPECT_EQ(hechas,
                  std::vector<std::string>(registros_.begin(), registros_.begin() + static_cast<long>(hechas.size())));
      }
    }

    if (GetParam().internet) {
      // The envelope and the filing file: the times inside them differ from
      // run to run, their length does not; the archive ends in its directory.
      const std::string qelnet = readFile(e_.enPrograma("QELNET.TXT"));
      EXPECT_EQ(qelnet.size(), qelnet_.size()) << "QELNET.TXT";
      EXPECT_TRUE(TerminaEn(qelnet, qelnet_.substr(qelnet_.size() - 32))) << "QELNET.TXT";
      const std::string envio = readFile(Envio());
      EXPECT_TRUE(envio.size() > 22 && envio.compare(envio.size() - 22, 4, "PK\x05\x06") == 0) << "a torn filing file";
    }
  }

  RaizEnMemoria raiz_;  // before the folders of e_ are made
  Ejecucion e_;
  Arranque arranque_;
  std::string ini_, datos_, parametros_;
  milliseconds duracion_{0};
  std::vector<std::string> registros_;
  std::string qelpdf_, qelnet_;
};

TEST_P(EjecucionMatadaTest, AtAnyMomentLeavesEveryFileOldOrNewAndWholeAndTheNextRunSucceeds) {
  ASSERT_NO_FATAL_FAILURE(Referencia());
  const unsigned semilla = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(semilla) + ", a whole run takes " + std::to_string(duracion_.count()) + " ms");
  std::mt19937 azar(semilla);
  // Any moment of a run; a third of them near its end, where the results
  // are put in place.
  const long total = duracion_.count();
  std::uniform_int_distribution<long> cualquiera(0, total), final(total * 7 / 10, total);
  for (int i = 0; i < 20; ++i) {
    const milliseconds espera(i % 3 == 2 ? final(azar) : cualquiera(azar));
    SCOPED_TRACE("killed after " + std::to_string(espera.count()) + " ms");
    const pid_t pid = e_.Lanzar({ini_}, arranque_);
    std::this_thread::sleep_for(espera);
    ::kill(pid, SIGKILL);
    Esperar(pid);
    ASSERT_NO_FATAL_FAILURE(Comprobar());
    if (HasFailure()) return;
  }
  EXPECT_EQ(Esperar(e_.Lanzar({ini_}, arranque_)), 0) << readFile(e_.enDatos("stderr.txt"));
  EXPECT_TRUE(exists(Errores()));
  EXPECT_FALSE(exists(Errores() + ".parcial"));
  Comprobar();
  // The temporaries the killed runs left in the program folder (result
  // files half copied, print jobs half written) went at its start.
  for (const auto& entrada : fs::recursive_directory_iterator(e_.programa())) {
    EXPECT_NE(entrada.path().filename().string()[0], '.') << "left behind: " << entrada.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Modos, EjecucionMatadaTest,
                         ::testing::Values(Modo{"papel_con_copias", false, 200}, Modo{"internet", true, 100}),
                         [](const auto& prueba) { return std::string(prueba.param.nombre); });

}  // namespace
