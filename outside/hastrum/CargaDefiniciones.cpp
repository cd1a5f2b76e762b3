/*
 * Builds the object and property tables from two text files, all or nothing. Each file goes
 * through leer, which yields trimmed fields with their line numbers. cargarObjetos has to run
 * first, because a property row is attached to an object already present in the same Definiciones.
 * The first bad line ends the load by throwing a Rechazo, which CargarDefiniciones turns into the
 * error text. The tables grow in a local and reach the caller only on success, so a failed load
 * leaves the caller's definitions as they were.
 */
#include "outside/hastrum/CargaDefiniciones.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Fault.h"
#include "runtime/InstallationFile.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace hastrum {

namespace {

// Counts the fields up to DESCRIPCION, and is therefore also the index of the first
// IDIOMA=DESCRIPCION field.
constexpr std::size_t kCamposPropiedad = 11;

// A line is rejected by throwing this; the loader turns it into its message.
struct Rechazo {
  std::string texto;
};

// Never returns, so the code after a failed check can rely on what was checked, such as a non-null
// object pointer.
[[noreturn]] void rechazar(const std::string& fichero, int linea, const std::string& motivo) {
  throw Rechazo{rt::InstallationLineError(fichero, linea, motivo)};
}

// Carries its own line number because comments are dropped, so the position in the vector does not
// match the line in the file.
struct Linea {
  int numero;
  std::vector<std::string> campos;
};

std::vector<std::string> partir(const std::string& linea) {
  std::vector<std::string> campos = rt::Split(linea, '|');
  for (std::string& campo : campos) campo = rt::Trim(campo);
  return campos;
}

// The record lines of a file, comments left out, split into trimmed fields.
std::vector<Linea> leer(const std::string& fichero, const char* queFichero) {
  if (rt::Trim(fichero).empty()) throw Rechazo{std::string("No se ha indicado el fichero de ") + queFichero + "."};
  std::vector<rt::InstallationRecord> registros;
  rt::Trap lectura("", rt::Trap::Box::Silent);
  if (!lectura([&] { registros = rt::ReadInstallationFile(fichero); })) {
    // Rethrown as a Rechazo so that the fault's own description reaches the caller without the
    // file name that CargarDefiniciones puts before other faults.
    throw Rechazo{lectura.lastDescription()};
  }
  std::vector<Linea> lineas;
  for (const rt::InstallationRecord& registro : registros) {
    lineas.push_back(Linea{registro.line, partir(registro.text)});
  }
  return lineas;
}

bool nombreValido(const std::string& nombre) {
  if (nombre.empty()) return false;
  // Only unaccented letters pass, so "AÑO" is refused. Refusing "." and "#" as well keeps
  // "object.property" keys unambiguous and apart from the mark kept in value collections.
  for (const char c : nombre) {
    const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letra && !rt::IsDigit(c) && c != '_') return false;
  }
  return true;
}

// A whole number written with digits only, within the 32-bit range.
bool numero(const std::string& texto, std::int32_t& valor) {
  // Ten digits fit easily in 64 bits, so stoll cannot overflow; the next check then refuses values
  // such as 2147483648. Leading zeros count towards the ten. On failure `valor` is left untouched.
  if (!rt::AllDigits(texto) || texto.size() > 10) return false;
  const std::int64_t leido = std::stoll(texto);
  if (leido > INT32_MAX) return false;
  valor = static_cast<std::int32_t>(leido);
  return true;
}

// An empty field means no, and either letter case is accepted; anything but S, N or empty is an
// error.
bool indicador(const std::string& texto, bool& valor) {
  const std::string t = rt::UCase(texto);
  if (t.empty() || t == "N") {
    valor = false;
    return true;
  }
  if (t == "S") {
    valor = true;
    return true;
  }
  return false;
}

void cargarObjetos(const std::string& fichero, Definiciones& defs) {
  for (const Linea& linea : leer(fichero, "objetos")) {
    if (linea.campos.size() > 2) {
      rechazar(fichero, linea.numero,
               "sobran campos: se esperan OBJETO|DESCRIPCION y hay " + std::to_string(linea.campos.size()));
    }
    if (!nombreValido(linea.campos[0])) {
      rechazar(fichero, linea.numero, "nombre de objeto no válido '" + linea.campos[0] + "' (letras, cifras y \"_\")");
    }
    Objeto objeto;
    objeto.nombre = rt::UCase(linea.campos[0]);
    objeto.descripcion = linea.campos.size() > 1 ? linea.campos[1] : std::string();
    objeto.linea = linea.numero;
    // Compared after folding to upper case, so "Cliente" and "CLIENTE" are the same object and the
    // second is rejected.
    if (const Objeto* anterior = defs.buscar(objeto.nombre)) {
      rechazar(fichero, linea.numero,
               "el objeto '" + objeto.nombre + "' ya está definido en la línea " + std::to_string(anterior->linea));
    }
    // The index entry goes in before push_back: the current size is the position the object is
    // about to take, and its name is still there to copy.
    defs.indice.emplace(objeto.nombre, defs.objetos.size());
    defs.objetos.push_back(std::move(objeto));
  }
  // Objects are required, but a property file without records is accepted and so is an object
  // without properties.
  if (defs.objetos.empty()) throw Rechazo{fichero + ": no define ningún objeto."};
}

struct Ocupante {
  std::string nombre;  // object.property
  int linea;
};

void cargarPropiedades(const std::string& fichero, const std::string& ficheroObjetos, Definiciones& defs) {
  // Both maps span the whole file, because codes and boxes must be unique across all objects,
  // whereas a property name need only be unique within its object.
  std::unordered_map<std::int32_t, Ocupante> codigos;
  std::unordered_map<std::int32_t, Ocupante> partidas;
  for (const Linea& linea : leer(fichero, "propiedades")) {
    const auto& c = linea.campos;
    const int n = linea.numero;
    // From here on c[0] to c[10] exist; anything beyond them is a description in another language.
    if (c.size() < kCamposPropiedad) {
      rechazar(fichero, n,
               "faltan campos: se esperan al menos " + std::to_string(kCamposPropiedad) +
                   " separados por \"|\" y hay " + std::to_string(c.size()));
    }
    // The pointer goes into defs.objetos and stays valid during the row, since this function adds
    // properties but never objects.
    const Objeto* objeto = defs.buscar(c[0]);
    if (!objeto) {
      rechazar(fichero, n, "el objeto '" + c[0] + "' no está definido en " + rt::FileName(ficheroObjetos));
    }
    Propiedad p;
    if (!nombreValido(c[1])) {
      rechazar(fichero, n, "nombre de propiedad no válido '" + c[1] + "' (letras, cifras y \"_\")");
    }
    p.nombre = rt::UCase(c[1]);
    if (const Propiedad* anterior = objeto->buscar(p.nombre)) {
      rechazar(fichero, n,
               "la propiedad '" + p.nombre + "' del objeto '" + objeto->nombre + "' ya está definida en la línea " +
                   std::to_string(anterior->linea));
    }
    // Matched exactly, unlike names and S/N flags: "cur" is rejected.
    const std::string& tipo = c[2];
    if (tipo == "CUR")
      p.tipo = Tipo::CUR;
    else if (tipo == "STR")
      p.tipo = Tipo::STR;
    else if (tipo == "LNG")
      p.tipo = Tipo::LNG;
    else if (tipo == "BOO")
      p.tipo = Tipo::BOO;
    else
      rechazar(fichero, n, "tipo desconocido '" + tipo + "' (se espera CUR, STR, LNG o BOO)");

    if (p.tipo == Tipo::CUR) {
      if (!numero(c[3], p.decimales) || p.decimales > 4) {
        rechazar(fichero, n, "número de decimales no válido '" + c[3] + "' (de 0 a 4)");
      }
    } else if (!c[3].empty() && c[3] != "0") {
      rechazar(fichero, n, "los decimales sólo se admiten en propiedades CUR");
    }
    p.formato = c[4];
    // Only the exact text "IMPORTE" is tied to a type; other formats are stored unchecked.
    if (p.formato == "IMPORTE" && p.tipo != Tipo::CUR) {
      rechazar(fichero, n, "el formato IMPORTE sólo se admite en propiedades CUR");
    }
    if (!indicador(c[5], p.obligatorio)) {
      rechazar(fichero, n, "valor no válido '" + c[5] + "' en OBLIGATORIO (se espera S o N)");
    }
    if (!indicador(c[6], p.admiteNegativos)) {
      rechazar(fichero, n, "valor no válido '" + c[6] + "' en NEGATIVOS (se espera S o N)");
    }
    // An empty field and a written 0 both mean no box, and so skip the uniqueness check below.
    if (c[7].empty()) {
      p.partida = 0;
    } else if (!numero(c[7], p.partida)) {
      rechazar(fichero, n, "número de casilla no válido '" + c[7] + "'");
    }
    // Uniqueness is checked later on the number, not the text, so "007" and "7" are the same code.
    if (!numero(c[8], p.codigo) || p.codigo == 0) {
      rechazar(fichero, n, "código no válido '" + c[8] + "' (un número mayor que 0)");
    }
    if (!numero(c[9], p.longitud)) {
      rechazar(fichero, n, "longitud no válida '" + c[9] + "'");
    }
    p.descripcion = c[10];
    // Splits at the first "=", so "en = a=b" is stored as language "EN" with text "a=b". "EN=" is
    // accepted with an empty text, but a blank extra field has no language and is rejected.
    for (std::size_t i = kCamposPropiedad; i < c.size(); ++i) {
      const std::size_t igual = c[i].find('=');
      const std::string idioma =
          igual == std::string::npos ? std::string() : rt::UCase(rt::Trim(c[i].substr(0, igual)));
      if (idioma.empty()) {
        rechazar(fichero, n, "descripción por idioma no válida '" + c[i] + "' (se espera IDIOMA=DESCRIPCION)");
      }
      for (const auto& [otro, texto] : p.traducciones) {
        if (otro == idioma) rechazar(fichero, n, "el idioma '" + idioma + "' tiene dos descripciones");
      }
      p.traducciones.emplace_back(idioma, rt::Trim(c[i].substr(igual + 1)));
    }

    const std::string nombreCompleto = objeto->nombre + "." + p.nombre;
    if (const auto usado = codigos.find(p.codigo); usado != codigos.end()) {
      rechazar(fichero, n,
               "el código " + std::to_string(p.codigo) + " ya es de la propiedad " + usado->second.nombre + " (línea " +
                   std::to_string(usado->second.linea) + ")");
    }
    if (p.partida != 0) {
      if (const auto usada = partidas.find(p.partida); usada != partidas.end()) {
        rechazar(fichero, n,
                 "la casilla " + std::to_string(p.partida) + " ya es de la propiedad " + usada->second.nombre +
                     " (línea " + std::to_string(usada->second.linea) + ")");
      }
      partidas.emplace(p.partida, Ocupante{nombreCompleto, n});
    }
    codigos.emplace(p.codigo, Ocupante{nombreCompleto, n});

    // Property NOMBRE of object CLIENTE with code 120 gets the keys "CLIENTE.NOMBRE" and "K_120".
    // Names cannot contain "." and codes are unique, so neither kind of key repeats.
    p.claveFichero = nombreCompleto;
    p.claveImpresion = "K_" + std::to_string(p.codigo);
    p.linea = n;
    const std::size_t posicionObjeto = defs.indice.find(objeto->nombre)->second;
    Objeto& destino = defs.objetos[posicionObjeto];
    // Both index entries use the size before push_back, which is the position of the new property.
    // They must also precede the move, which gives up p's contents.
    if (p.partida != 0) defs.partidas.emplace(p.partida, std::make_pair(posicionObjeto, destino.propiedades.size()));
    destino.indice.emplace(p.nombre, destino.propiedades.size());
    destino.propiedades.push_back(std::move(p));
  }
}

}  // namespace

bool CargarDefiniciones(const std::string& ficheroObjetos, const std::string& ficheroPropiedades,
                        Definiciones& resultado, std::string& error) {
  Definiciones defs;
  bool cargado = false;
  // Only the line checks throw a rejection; any other fault (memory, a
  // number conversion) is reported with the file it happened in.
  const std::string* enCurso = &ficheroObjetos;
  rt::Trap trap("", rt::Trap::Box::Silent);
  trap([&] {
    try {
      cargarObjetos(ficheroObjetos, defs);
      enCurso = &ficheroPropiedades;
      cargarPropiedades(ficheroPropiedades, ficheroObjetos, defs);
      // Set last, so a rejection or a fault at any earlier point leaves it false.
      cargado = true;
    } catch (const Rechazo& rechazo) {
      // A rejection is told apart by its type and keeps its own text; the trap takes the rest.
      error = rechazo.texto;
    }
  });
  if (!trap.ok()) error = *enCurso + ": " + trap.lastDescription();
  if (!cargado) return false;
  resultado = std::move(defs);
  error.clear();
  return true;
}

}  // namespace hastrum
