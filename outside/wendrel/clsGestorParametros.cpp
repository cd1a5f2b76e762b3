#include "interfaces/clsGestorParametros.h"

#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "outside/wendrel/ComprobarIni.h"
#include "outside/wendrel/DefinicionParametro.h"
#include "outside/wendrel/LineaOrdenes.h"
#include "runtime/Ini.h"
#include "runtime/InstallationFile.h"
#include "runtime/MessageBox.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

// Every run parameter lives in this section of the parameter file.
constexpr char kSeccion[] = "PARAMETROS";
// Room for the longest path the system can open.
constexpr std::size_t kLongitudValor = 4096;
// Title of the boxes that tell the user what is wrong with the parameter file.
constexpr char kTituloFichero[] = "Fichero INI";

}  // namespace

struct clsGestorParametros::Datos {
  std::vector<wendrel::DefinicionParametro> definiciones;
  bool configuracionCargada = false;
  std::string ficheroParametros;

  // The values already read, by key as asked, valid while the parameter file
  // keeps the state `huella`: a run asks for the same few keys many times,
  // and reading the file anew for each would open and parse it every time.
  std::mutex cerrojo;
  rt::FileState huella;
  std::unordered_map<std::string, std::string> valores;
  // Once a run goes declaration by declaration (NuevaDeclaracion), a value
  // already read is given without a look at the file until the next call:
  // `estadoTomado` says the state was taken since, `presente` whether there
  // was a file.
  bool porDeclaracion = false;
  bool estadoTomado = false;
  bool presente = false;

  void olvidarValores() {
    std::lock_guard<std::mutex> guarda(cerrojo);
    valores.clear();
    huella = rt::FileState();
    estadoTomado = false;
  }
};

clsGestorParametros::clsGestorParametros() : d_(std::make_unique<Datos>()) {}
clsGestorParametros::~clsGestorParametros() = default;

bool clsGestorParametros::booCargarConfiguracion(const std::string& p_strFichero) {
  rt::Trap trap("Cargar Configuración");
  std::vector<wendrel::DefinicionParametro> definiciones;
  trap([&] {
    std::set<std::string> claves;
    for (const rt::InstallationRecord& registro : rt::ReadInstallationFile(p_strFichero)) {
      wendrel::DefinicionParametro d = wendrel::LeerDefinicion(p_strFichero, registro);
      if (!claves.insert(d.clave).second) {
        rt::RejectInstallationLine(p_strFichero, registro.line, "el parámetro " + d.clave + " ya está definido");
      }
      definiciones.push_back(std::move(d));
    }
    if (definiciones.empty()) rt::RejectInstallationFile(p_strFichero, "no define ningún parámetro");
    for (const wendrel::DefinicionParametro& d : definiciones) {
      if (d.obligatorio == wendrel::DefinicionParametro::Obligatorio::SiVacio && claves.count(d.claveCondicion) == 0) {
        rt::RejectInstallationFile(
            p_strFichero, "el parámetro " + d.clave + " depende de " + d.claveCondicion + ", que no está definido");
      }
    }
  });
  if (trap.ok()) {
    d_->definiciones = std::move(definiciones);
    d_->configuracionCargada = true;
  }
  return trap.ok();
}

bool clsGestorParametros::booCargarParametros(const std::string& p_strLineaOrdenes, bool& p_booHayParametros) {
  rt::Trap trap("Cargar Parámetros");
  p_booHayParametros = false;
  d_->ficheroParametros.clear();
  d_->olvidarValores();

  const wendrel::LineaOrdenes linea = wendrel::InterpretarLineaOrdenes(p_strLineaOrdenes);
  if (linea.resultado == wendrel::LineaOrdenes::Resultado::SinParametros) return true;

  std::string problema;
  if (linea.resultado == wendrel::LineaOrdenes::Resultado::Error) {
    problema = linea.error;
  } else if (rt::DirectoryExists(linea.ruta)) {
    problema = "El fichero de parámetros \"" + linea.ruta + "\" es una carpeta, no un fichero.";
  } else if (!rt::FileExists(linea.ruta)) {
    problema = "No existe el fichero de parámetros \"" + linea.ruta + "\" indicado en la línea de órdenes.";
  } else if (!rt::CanRead(linea.ruta)) {
    problema = "No se puede leer el fichero de parámetros \"" + linea.ruta + "\": no tiene permiso de lectura.";
  } else {
    const std::string defecto = trap.value([&] { return wendrel::ComprobarFicheroIni(linea.ruta, kSeccion); },
                                           std::string("no se ha podido comprobar"));
    if (!defecto.empty()) {
      problema = "El fichero de parámetros \"" + linea.ruta + "\" no es válido: " + defecto + ".";
    }
  }
  if (!problema.empty()) {
    rt::MsgBox(problema, kTituloFichero, rt::MsgIcon::Exclamation);
    return false;
  }
  d_->ficheroParametros = rt::AbsolutePath(linea.ruta);
  p_booHayParametros = true;
  return true;
}

bool clsGestorParametros::booValidarParametros(std::string& p_strMensaje) {
  rt::Trap trap("Validar Parámetros");
  p_strMensaje.clear();
  if (!d_->configuracionCargada) {
    p_strMensaje = "No se han cargado las definiciones de los parámetros.";
    return false;
  }
  if (d_->ficheroParametros.empty()) {
    p_strMensaje = "No se ha cargado ningún fichero de parámetros.";
    return false;
  }

  std::vector<std::string> faltas;
  trap([&] {
    for (const wendrel::DefinicionParametro& d : d_->definiciones) {
      const std::string valor = strValor(d.clave);
      if (rt::Trim(valor).empty()) {
        if (d.obligatorio == wendrel::DefinicionParametro::Obligatorio::Si) {
          faltas.push_back("Falta el parámetro " + d.clave + " (" + d.descripcion + "), que es obligatorio.");
        } else if (d.obligatorio == wendrel::DefinicionParametro::Obligatorio::SiVacio &&
                   rt::Trim(strValor(d.claveCondicion)).empty()) {
          faltas.push_back("Falta el parámetro " + d.clave + " (" + d.descripcion + "), que es obligatorio cuando " +
                           d.claveCondicion + " está vacío.");
        }
        continue;
      }
      const std::string falta = wendrel::ComprobarValor(d, valor);
      if (!falta.empty()) faltas.push_back(falta);
    }
    // A file the run writes must not be one it reads, nor another it writes:
    // start-up empties the error file, and the filing file replaces its
    // target, so either would destroy the host's data or parameter file.
    struct Fichero {
      std::string descripcion;  // "F_DATOS" or "el fichero de parámetros"
      std::string ruta;
      bool salida;
    };
    std::vector<Fichero> ficheros{{"el fichero de parámetros", d_->ficheroParametros, false}};
    for (const wendrel::DefinicionParametro& d : d_->definiciones) {
      using Tipo = wendrel::DefinicionParametro::Tipo;
      if (d.tipo != Tipo::Fichero && d.tipo != Tipo::FicheroSalida) continue;
      const std::string valor = rt::Trim(strValor(d.clave));
      if (!valor.empty()) ficheros.push_back({d.clave, valor, d.tipo == Tipo::FicheroSalida});
    }
    for (std::size_t i = 0; i < ficheros.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        // The file written is named first.
        const bool iSalida = ficheros[i].salida;
        const Fichero& salida = iSalida ? ficheros[i] : ficheros[j];
        const Fichero& otro = iSalida ? ficheros[j] : ficheros[i];
        if (!salida.salida || !rt::SameFile(salida.ruta, otro.ruta)) continue;
        faltas.push_back(salida.descripcion + " indica el mismo fichero que " + otro.descripcion + " (\"" +
                         salida.ruta + "\"): " +
                         (otro.salida ? "cada fichero de resultados debe ser distinto."
                                      : "un fichero de resultados no puede ser uno de entrada."));
      }
    }
  });
  if (trap.failed()) {
    p_strMensaje =
        "No se ha podido validar el fichero de parámetros \"" + d_->ficheroParametros + "\": " + trap.lastDescription();
    return false;
  }
  if (faltas.empty()) return true;

  p_strMensaje =
      "Corrija la sección [" + std::string(kSeccion) + "] del fichero de parámetros \"" + d_->ficheroParametros + "\":";
  for (const std::string& falta : faltas) p_strMensaje += "\r\n" + falta;
  return false;
}

std::string clsGestorParametros::strFicheroParametros() const { return d_->ficheroParametros; }

std::string clsGestorParametros::strValor(const std::string& p_strClave) const {
  if (d_->ficheroParametros.empty()) return std::string();
  rt::Trap trap("Valor de Parámetro", rt::Trap::Box::Silent);
  return trap.value(
      [&] {
        const auto leer = [&] {
          return rt::IniReadString(d_->ficheroParametros, kSeccion, p_strClave, "", kLongitudValor);
        };
        std::lock_guard<std::mutex> guarda(d_->cerrojo);
        // Declaration by declaration, a value already read in this state
        // is given without looking at the file again.
        if (d_->porDeclaracion && d_->estadoTomado && d_->presente) {
          const auto hallado = d_->valores.find(p_strClave);
          if (hallado != d_->valores.end()) return hallado->second;
        }
        // The state is taken before reading: should the file change while it
        // is read, the next look at it sees a new state and reads it again.
        rt::FileState ahora;
        d_->presente = rt::GetFileState(d_->ficheroParametros, ahora);
        if (!d_->presente || ahora != d_->huella) {
          d_->valores.clear();
          d_->huella = d_->presente ? ahora : rt::FileState();
        }
        d_->estadoTomado = true;
        if (!d_->presente) return leer();  // a file gone gives no values, as the reader says
        const auto hallado = d_->valores.find(p_strClave);
        if (hallado != d_->valores.end()) return hallado->second;
        std::string valor = leer();
        d_->valores.emplace(p_strClave, valor);
        return valor;
      },
      std::string());
}

void clsGestorParametros::NuevaDeclaracion() {
  std::lock_guard<std::mutex> guarda(d_->cerrojo);
  d_->porDeclaracion = true;
  d_->estadoTomado = false;
}
