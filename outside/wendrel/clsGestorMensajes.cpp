/*
 * Loads message texts from an installation file into two tables in memory and finds them by code,
 * type and language. A load fills local tables and swaps both in only when the whole file is
 * accepted, so a refused file leaves the earlier messages in use. A lookup that finds nothing, as
 * before the first load, answers with the code in brackets. The file name must be set before
 * loading.
 */
#include "interfaces/clsGestorMensajes.h"

#include <unordered_map>

#include "runtime/InstallationFile.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

// MENSAJES.TXT holds one message a line:  CÓDIGO|TIPO|IDIOMA|TEXTO|
// The text runs from the third "|" to the "|" that ends the line, so it may
// hold "|" itself and its trailing blanks are kept (and visible) even when an
// editor strips the blanks at the end of lines.

namespace {

// Language of the texts every other language falls back to.
constexpr char kIdiomaBase[] = "C";

// Type and language are upper-cased here, so loading and lookup agree whatever the case: "012",
// "men", "c" give "012|MEN|C". The code is taken as it is.
std::string Clave(const std::string& codigo, const std::string& tipo, const std::string& idioma) {
  return codigo + "|" + rt::UCase(tipo) + "|" + rt::UCase(idioma);
}

bool EsTipo(const std::string& tipo) { return tipo == "MEN" || tipo == "GRV" || tipo == "AVI"; }

// Expects text already upper-cased, since lower-case letters are refused.
bool EsIdioma(const std::string& idioma) {
  if (idioma.empty() || idioma.size() > 8) return false;
  for (const char c : idioma) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

}  // namespace

struct clsGestorMensajes::Datos {
  std::string fichero;
  // code|TYPE|LANGUAGE -> text
  std::unordered_map<std::string, std::string> textos;
  // code|LANGUAGE -> text of the first type met, for a code asked under another type
  std::unordered_map<std::string, std::string> porCodigo;
};

clsGestorMensajes::clsGestorMensajes() : d_(std::make_unique<Datos>()) {}
clsGestorMensajes::~clsGestorMensajes() = default;

void clsGestorMensajes::strFichero(const std::string& p_strFichero) { d_->fichero = p_strFichero; }

bool clsGestorMensajes::booCargar() {
  rt::Trap trap("Cargar Mensajes");
  std::unordered_map<std::string, std::string> textos;
  std::unordered_map<std::string, std::string> porCodigo;
  trap([&] {
    const std::string& ruta = d_->fichero;
    if (rt::Trim(ruta).empty()) rt::raise(rt::kInvalidCall, "No se ha indicado el fichero de mensajes.");
    for (const rt::InstallationRecord& registro : rt::ReadInstallationFile(ruta)) {
      // The checks below rely on this not returning: campos[3] is read right after the count is
      // tested.
      auto rechazar = [&](const std::string& motivo) { rt::RejectInstallationLine(ruta, registro.line, motivo); };
      // At most four pieces, so "012|MEN|C|a|b|" leaves "a|b|" in the last one, and the text
      // becomes "a|b".
      const std::vector<std::string> campos = rt::Split(registro.text, '|', 4);
      if (campos.size() != 4) rechazar("se esperan los campos CÓDIGO|TIPO|IDIOMA|TEXTO|");
      const std::string codigo = rt::Trim(campos[0]);
      const std::string tipo = rt::UCase(rt::Trim(campos[1]));
      const std::string idioma = rt::UCase(rt::Trim(campos[2]));
      const std::string& resto = campos[3];
      if (codigo.size() != 3 || !rt::AllDigits(codigo)) {
        rechazar("el código \"" + codigo + "\" no tiene tres cifras");
      }
      if (!EsTipo(tipo)) rechazar("el tipo \"" + campos[1] + "\" no es MEN, GRV ni AVI");
      if (!EsIdioma(idioma)) rechazar("el idioma \"" + campos[2] + "\" no es válido");
      // A last field of just "|" passes and defines an empty message.
      if (resto.empty() || resto.back() != '|') {
        rechazar("el texto debe terminar con \"|\" (así se conservan los blancos finales)");
      }
      const std::string texto = resto.substr(0, resto.size() - 1);
      if (!textos.emplace(Clave(codigo, tipo, idioma), texto).second) {
        rechazar("el mensaje " + codigo + " " + tipo + " del idioma " + idioma + " ya está definido");
      }
      // emplace keeps an entry already there, so the order of the lines in the file decides which
      // type answers for the code.
      porCodigo.emplace(codigo + "|" + idioma, texto);
    }
    if (textos.empty()) rt::RejectInstallationFile(ruta, "no contiene ningún mensaje");
  });
  if (trap.ok()) {
    d_->textos = std::move(textos);
    d_->porCodigo = std::move(porCodigo);
  }
  return trap.ok();
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                          const std::string& p_strIdioma) const {
  rt::Trap trap("Mensaje", rt::Trap::Box::Silent);
  const std::string desconocido = "[" + p_strCodigo + "]";
  return trap.value(
      [&] {
        std::string idioma = rt::UCase(rt::Trim(p_strIdioma));
        if (idioma.empty()) idioma = kIdiomaBase;
        const std::string tipo = rt::Trim(p_strTipo);
        // The asked type is tried in both languages before any other type. With 012 GRV in C and
        // 012 MEN in EN, asking for 012 GRV in EN gives the C text.
        for (const std::string& i : {idioma, std::string(kIdiomaBase)}) {
          const auto hallado = d_->textos.find(Clave(p_strCodigo, tipo, i));
          if (hallado != d_->textos.end()) return hallado->second;
        }
        for (const std::string& i : {idioma, std::string(kIdiomaBase)}) {
          const auto hallado = d_->porCodigo.find(p_strCodigo + "|" + i);
          if (hallado != d_->porCodigo.end()) return hallado->second;
        }
        return desconocido;
      },
      desconocido);
}
