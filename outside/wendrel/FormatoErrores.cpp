/*
 * Reads the field order of the error record from its layout file and composes records in that
 * order. The table kCampos ties field names to CampoError values and serves reading, the
 * completeness check and composing alike. A layout accepted by LeerFormatoErrores holds each table
 * field exactly once, and ComponerRegistro follows whatever order it is given.
 */
#include "outside/wendrel/FormatoErrores.h"

#include <array>
#include <utility>

#include "runtime/Fault.h"
#include "runtime/InstallationFile.h"
#include "runtime/Text.h"

namespace wendrel {

namespace {

struct NombreCampo {
  const char* nombre;  // as written in F_LOG.TXT, and the entry's key
  CampoError campo;
};

// A new CampoError value needs a row here; without one, no layout line could name it and Nombre
// would return an empty text.
constexpr std::array<NombreCampo, 5> kCampos{{
    {kClaveNumero, CampoError::Numero},
    {kClaveCodigo, CampoError::Codigo},
    {kClaveTipo, CampoError::Tipo},
    {kClaveReferencia, CampoError::Referencia},
    {kClaveTexto, CampoError::Texto},
}};

const char* Nombre(CampoError campo) {
  for (const NombreCampo& c : kCampos) {
    if (c.campo == campo) return c.nombre;
  }
  return "";
}

// Each offending character becomes one blank, so the length stays the same: "A|B" turns into "A B"
// unless the field is the last, where it stays "A|B".
std::string Limpiar(std::string valor, bool ultimo) {
  for (char& c : valor) {
    if (c == '\r' || c == '\n' || (!ultimo && c == '|')) c = ' ';
  }
  return valor;
}

}  // namespace

std::vector<CampoError> LeerFormatoErrores(const std::string& p_strRuta) {
  std::vector<CampoError> formato;
  for (const rt::InstallationRecord& registro : rt::ReadInstallationFile(p_strRuta)) {
    const std::vector<std::string> campos = rt::Split(registro.text, '|', 2);
    const std::string nombre = rt::UCase(rt::Trim(campos[0]));
    if (campos.size() != 2) {
      rt::RejectInstallationLine(p_strRuta, registro.line, "se esperan los campos CAMPO|DESCRIPCIÓN");
    }
    bool conocido = false;
    for (const NombreCampo& c : kCampos) {
      if (nombre != c.nombre) continue;
      conocido = true;
      for (const CampoError ya : formato) {
        if (ya == c.campo) {
          rt::RejectInstallationLine(p_strRuta, registro.line, "el campo " + nombre + " ya figura en el registro");
        }
      }
      formato.push_back(c.campo);
    }
    if (!conocido) {
      rt::RejectInstallationLine(p_strRuta, registro.line,
                                 "el campo \"" + campos[0] + "\" no es NUMERO, CODIGO, TIPO, REFERENCIA ni TEXTO");
    }
  }
  // Unknown and repeated names were refused above, so only absence is left to check. A layout
  // without any record line fails here on the first table entry.
  for (const NombreCampo& c : kCampos) {
    bool presente = false;
    for (const CampoError ya : formato) presente = presente || ya == c.campo;
    if (!presente) rt::RejectInstallationFile(p_strRuta, std::string("falta el campo ") + c.nombre + " del registro");
  }
  return formato;
}

std::string ComponerRegistro(const std::vector<CampoError>& p_formato, const rt::Collection& p_entrada) {
  std::string registro;
  for (std::size_t i = 0; i < p_formato.size(); ++i) {
    const char* clave = Nombre(p_formato[i]);
    // Testing first lets the fault name the missing key.
    if (!p_entrada.Exists(clave)) {
      rt::raise(rt::kInvalidCall, std::string("La entrada de errores no tiene el dato ") + clave + ".");
    }
    if (i > 0) registro += '|';
    registro += Limpiar(p_entrada.Item(std::string(clave)).toString(), i + 1 == p_formato.size());
  }
  return registro;
}

}  // namespace wendrel
