#include "interfaces/clsGestorParametros.h"

#include <unistd.h>

#include <filesystem>
#include <set>
#include <vector>

#include "outside/wendrel/ComprobarIni.h"
#include "outside/wendrel/DefinicionParametro.h"
#include "outside/wendrel/LectorRegistros.h"
#include "outside/wendrel/LineaOrdenes.h"
#include "runtime/Ini.h"
#include "runtime/MessageBox.h"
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

std::string Absoluta(const std::string& ruta) {
  std::error_code error;
  const std::filesystem::path absoluta = std::filesystem::absolute(ruta, error);
  return error ? ruta : absoluta.lexically_normal().string();
}

}  // namespace

struct clsGestorParametros::Datos {
  std::vector<wendrel::DefinicionParametro> definiciones;
  bool configuracionCargada = false;
  std::string ficheroParametros;
};

clsGestorParametros::clsGestorParametros() : d_(std::make_unique<Datos>()) {}
clsGestorParametros::~clsGestorParametros() = default;

bool clsGestorParametros::booCargarConfiguracion(const std::string& p_strFichero) {
  rt::Trap trap("Cargar Configuración");
  std::vector<wendrel::DefinicionParametro> definiciones;
  trap([&] {
    std::set<std::string> claves;
    for (const wendrel::Registro& registro : wendrel::LeerRegistros(p_strFichero)) {
      wendrel::DefinicionParametro d = wendrel::LeerDefinicion(p_strFichero, registro);
      if (!claves.insert(d.clave).second) {
        wendrel::RechazarLinea(p_strFichero, registro.linea,
                               "el parámetro " + d.clave + " ya está definido");
      }
      definiciones.push_back(std::move(d));
    }
    if (definiciones.empty()) wendrel::RechazarFichero(p_strFichero, "no define ningún parámetro");
    for (const wendrel::DefinicionParametro& d : definiciones) {
      if (d.obligatorio == wendrel::DefinicionParametro::Obligatorio::SiVacio &&
          claves.count(d.claveCondicion) == 0) {
        wendrel::RechazarFichero(p_strFichero, "el parámetro " + d.clave +
                                                   " depende de " + d.claveCondicion +
                                                   ", que no está definido");
      }
    }
  });
  if (trap.ok()) {
    d_->definiciones = std::move(definiciones);
    d_->configuracionCargada = true;
  }
  return trap.ok();
}

bool clsGestorParametros::booCargarParametros(const std::string& p_strLineaOrdenes,
                                              bool& p_booHayParametros) {
  rt::Trap trap("Cargar Parámetros");
  p_booHayParametros = false;
  d_->ficheroParametros.clear();

  const wendrel::LineaOrdenes linea = wendrel::InterpretarLineaOrdenes(p_strLineaOrdenes);
  if (linea.resultado == wendrel::LineaOrdenes::Resultado::SinParametros) return true;

  std::string problema;
  if (linea.resultado == wendrel::LineaOrdenes::Resultado::Error) {
    problema = linea.error;
  } else if (rt::DirectoryExists(linea.ruta)) {
    problema = "El fichero de parámetros \"" + linea.ruta + "\" es una carpeta, no un fichero.";
  } else if (!rt::FileExists(linea.ruta)) {
    problema = "No existe el fichero de parámetros \"" + linea.ruta +
               "\" indicado en la línea de órdenes.";
  } else if (::access(linea.ruta.c_str(), R_OK) != 0) {
    problema = "No se puede leer el fichero de parámetros \"" + linea.ruta +
               "\": no tiene permiso de lectura.";
  } else {
    const std::string defecto = trap.value(
        [&] { return wendrel::ComprobarFicheroIni(linea.ruta, kSeccion); },
        std::string("no se ha podido comprobar"));
    if (!defecto.empty()) {
      problema = "El fichero de parámetros \"" + linea.ruta + "\" no es válido: " + defecto + ".";
    }
  }
  if (!problema.empty()) {
    rt::MsgBox(problema, kTituloFichero, rt::MsgIcon::Exclamation);
    return false;
  }
  d_->ficheroParametros = Absoluta(linea.ruta);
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
          faltas.push_back("Falta el parámetro " + d.clave + " (" + d.descripcion +
                           "), que es obligatorio.");
        } else if (d.obligatorio == wendrel::DefinicionParametro::Obligatorio::SiVacio &&
                   rt::Trim(strValor(d.claveCondicion)).empty()) {
          faltas.push_back("Falta el parámetro " + d.clave + " (" + d.descripcion +
                           "), que es obligatorio cuando " + d.claveCondicion + " está vacío.");
        }
        continue;
      }
      const std::string falta = wendrel::ComprobarValor(d, valor);
      if (!falta.empty()) faltas.push_back(falta);
    }
  });
  if (trap.failed()) {
    p_strMensaje = "No se ha podido validar el fichero de parámetros \"" + d_->ficheroParametros +
                   "\": " + trap.lastDescription();
    return false;
  }
  if (faltas.empty()) return true;

  p_strMensaje = "Corrija la sección [" + std::string(kSeccion) + "] del fichero de parámetros \"" +
                 d_->ficheroParametros + "\":";
  for (const std::string& falta : faltas) p_strMensaje += "\r\n" + falta;
  return false;
}

std::string clsGestorParametros::strFicheroParametros() const { return d_->ficheroParametros; }

std::string clsGestorParametros::strValor(const std::string& p_strClave) const {
  if (d_->ficheroParametros.empty()) return std::string();
  rt::Trap trap("Valor de Parámetro", rt::Trap::Box::Silent);
  return trap.value(
      [&] { return rt::IniReadString(d_->ficheroParametros, kSeccion, p_strClave, "", kLongitudValor); },
      std::string());
}
