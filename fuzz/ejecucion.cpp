// A whole run of the program on a mutated data file, in the process: the
// program's own entry (Principal::Main, with a command line naming a
// parameter file) in a program folder of the target's own (the installation
// copied, the component libraries linked), so that its result files and its
// lock never meet another run's. The first byte sets the run (paper or
// internet mode, language, code page, copies); the rest is the data file.
// A run may fail and say so in its error file; it must never crash, leak or
// hang.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "driver/Principal.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramaPropio() {
  const std::string programa = quarnel::fuzz::Carpeta() + "/programa";
  fs::create_directories(programa);
  for (const auto& e : fs::directory_iterator(QUARNEL_PROGRAM_DIR)) {
    const std::string nombre = e.path().filename().string();
    if (nombre.rfind("lib", 0) == 0 && nombre.find(".so") != std::string::npos) {
      fs::create_symlink(e.path(), programa + "/" + nombre);
    } else if (nombre == "_PRN" || nombre == "_OBJ" || nombre == "_WMF" || nombre == "qel.ico") {
      fs::copy(e.path(), programa + "/" + nombre, fs::copy_options::recursive);
    }
  }
  return programa;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string programa = [] {
    quarnel::fuzz::Preparar();
    // The progress display and the printed lines stay off the fuzzer's output.
    const int nulo = ::open("/dev/null", O_WRONLY);
    if (nulo >= 0) ::dup2(nulo, STDOUT_FILENO);
    std::string p = ProgramaPropio();
    rt::setProgramFolder(p);
    return p;
  }();
  if (size < 1) return 0;
  const std::uint8_t ajustes = data[0];
  const std::string datos = quarnel::fuzz::Escribir("DATOS.TXT", quarnel::fuzz::Texto(data + 1, size - 1));
  const std::string errores = quarnel::fuzz::Carpeta() + "/ERRORES.TXT";
  std::string ini = "[PARAMETROS]\r\nF_DATOS=" + datos + "\r\nF_ERRORES=" + errores + "\r\n";
  if (ajustes & 1) ini += "F_INTERNET=" + quarnel::fuzz::Carpeta() + "/ENVIO.ZIP\r\n";
  ini += (ajustes & 2) ? "IDIOMA=E\r\n" : "IDIOMA=C\r\n";
  ini += (ajustes & 4) ? "TIPO_CARACTERES=ASCII\r\n" : "TIPO_CARACTERES=ANSI\r\n";
  ini += "IMPRESORA=PDF\r\n";
  ini += (ajustes & 8) ? "COP_ADM=1\r\n" : "COP_ADM=0\r\n";
  ini += (ajustes & 16) ? "COP_INT=1\r\n" : "COP_INT=0\r\n";
  ini += (ajustes & 32) ? "FACTURAS=S\r\n" : "FACTURAS=N\r\n";
  ini += (ajustes & 64) ? "PROG_AYUDA=S\r\n" : "PROG_AYUDA=N\r\n";
  const std::string parametros = quarnel::fuzz::Escribir("PARAM.INI", ini);

  const char* argv[] = {"Quarnel", parametros.c_str(), nullptr};
  Principal::LineaOrdenes(2, argv);
  Principal::Main();
  // The printed copies of the run go, so that the folder does not fill up.
  std::error_code ignorado;
  fs::remove_all(programa + "/_IMPRESION", ignorado);
  return 0;
}
