// Building a fixed-width record from a layout and a collection of file-form
// values: the barcode data records of the returns.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>

#include "interfaces/clsProcesadorFicheros.h"
#include "outside/dunmere/Formato.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace {

const char* const kTablaPartidas = "TABLA_PARTIDAS";

// A fault whose text names the layout file, the record and the field.
[[noreturn]] void FalloCampo(const std::string& fichero, const dunmere::Registro& registro, const dunmere::Campo& campo,
                             const std::string& motivo) {
  rt::raise(rt::kInvalidCall, "Fichero de formatos '" + fichero + "', registro " + registro.nombre + ", campo " +
                                  campo.nombre + " (posición " + rt::Str(campo.posicion) + ", longitud " +
                                  rt::Str(campo.longitud) + "): " + motivo);
}

// The source of a field's value: a box-table row ("TABLA_PARTIDAS" and its
// key "K_" & box) or the file-form value keyed OBJETO.PROPIEDAD.
std::string Origen(const dunmere::Campo& campo) {
  if (campo.objeto == kTablaPartidas) return std::string(kTablaPartidas) + "(" + campo.propiedad + ")";
  return campo.objeto + "." + campo.propiedad;
}

// The objects the collection holds some value of (keys "OBJETO.PROPIEDAD"),
// upper-cased. Found once for a whole record: a field whose value is missing
// asks whether its object is there at all.
class Objetos {
 public:
  explicit Objetos(const rt::Collection& mac) {
    for (std::int32_t i = 1; i <= mac.Count(); ++i) {
      const std::string clave = mac.KeyAt(i);
      const std::size_t punto = clave.find('.');
      if (punto != std::string::npos && punto + 1 < clave.size()) nombres_.insert(rt::UCase(clave.substr(0, punto)));
    }
  }
  bool contiene(const std::string& objeto) const { return nombres_.count(rt::UCase(objeto)) != 0; }

 private:
  std::unordered_set<std::string> nombres_;
};

// The value of a field's source in the collection; false when it is missing.
// An object the declaration does not hold at all (model 391's own object in
// a model 310 return) gives empty values: its fields are blank or zero.
// `objetos` is made on the first missing value.
bool BuscarValor(const rt::Collection& mac, const dunmere::Campo& campo, std::optional<Objetos>& objetos,
                 std::string& valor) {
  if (campo.objeto == kTablaPartidas) {
    if (!mac.Exists(kTablaPartidas)) return false;
    rt::CollectionRef tabla = mac.Item(kTablaPartidas).toCollection();
    if (!tabla || !tabla->Exists(campo.propiedad)) return false;
    rt::CollectionRef fila = tabla->Item(campo.propiedad).toCollection();
    if (!fila || !fila->Exists("VALOR")) return false;
    valor = fila->Item("VALOR").toString();
    return true;
  }
  const std::string clave = campo.objeto + "." + campo.propiedad;
  if (!mac.Exists(clave)) {
    if (!objetos) objetos.emplace(mac);
    if (objetos->contiene(campo.objeto)) return false;
    valor.clear();
    return true;
  }
  valor = mac.Item(clave).toString();
  return true;
}

class Generador {
 public:
  Generador(const std::string& fichero, const dunmere::Registro& registro) : fichero_(fichero), registro_(registro) {}

  std::string generar(const rt::Collection& mac) const {
    std::string texto(static_cast<std::size_t>(registro_.longitud), ' ');
    std::optional<Objetos> objetos;
    for (const dunmere::Campo& campo : registro_.campos) {
      std::string valor;
      bool conOrigen = !campo.objeto.empty();
      if (conOrigen) {
        if (!BuscarValor(mac, campo, objetos, valor)) {
          falla(campo, "no hay valor " + Origen(campo) + " entre los datos de la declaración");
        }
      } else if (campo.valores.size() == 1) {
        valor = campo.valores.front();  // a fixed text of the record
      } else if (campo.valores.size() > 1) {
        falla(campo, "un campo sin objeto ni propiedad sólo puede admitir un valor fijo");
      }
      std::string formado = formar(campo, valor);
      texto.replace(static_cast<std::size_t>(campo.posicion - 1), formado.size(), formado);
    }
    return texto;
  }

 private:
  [[noreturn]] void falla(const dunmere::Campo& campo, const std::string& motivo) const {
    FalloCampo(fichero_, registro_, campo, motivo);
  }

  // The field's text, exactly as long as the field.
  std::string formar(const dunmere::Campo& campo, const std::string& valor) const {
    const std::string recortado = rt::TrimBlanks(valor);
    if (campo.obligatorio && recortado.empty()) falla(campo, "el valor es obligatorio y está en blanco");
    if (!campo.valores.empty() && !campo.objeto.empty()) {
      bool admitido = false;
      for (const std::string& v : campo.valores) admitido = admitido || v == recortado;
      if (!admitido) falla(campo, "el valor '" + recortado + "' no es uno de los admitidos");
    }
    const auto ancho = static_cast<std::size_t>(campo.longitud);
    switch (campo.clase) {
      case dunmere::Clase::Numerico:
      case dunmere::Clase::Importe: return cifras(campo, recortado, ancho);
      case dunmere::Clase::Indicador: {
        std::string marca;
        if (recortado == "X" || recortado == "S") {
          marca = "X";
        } else if (!recortado.empty() && recortado != "N") {
          falla(campo, "el valor '" + recortado + "' no es un indicador (X, S, N o blanco)");
        }
        return marca + std::string(ancho - marca.size(), ' ');
      }
      case dunmere::Clase::Alfanumerico:
      default: {
        const std::string texto = rt::RTrim(valor);
        if (texto.size() > ancho) {
          falla(campo, "el valor '" + texto + "' tiene " + rt::Str(static_cast<std::int64_t>(texto.size())) +
                           " caracteres y no cabe");
        }
        return texto + std::string(ancho - texto.size(), ' ');
      }
    }
  }

  // A number right-aligned with leading zeros; an amount loses its decimal
  // point (its decimals become implied ones); "-" first when negative.
  std::string cifras(const dunmere::Campo& campo, const std::string& valor, std::size_t ancho) const {
    std::string numero = valor;
    bool negativo = !numero.empty() && numero[0] == '-';
    if (negativo) numero.erase(0, 1);
    const std::size_t punto = numero.find('.');
    if (punto != std::string::npos) numero.erase(punto, 1);
    if ((!numero.empty() && !rt::AllDigits(numero)) || (negativo && numero.empty())) {
      falla(campo, "el valor '" + valor + "' no es un número");
    }
    const std::size_t primera = numero.find_first_not_of('0');
    numero = primera == std::string::npos ? std::string() : numero.substr(primera);
    if (numero.empty()) negativo = false;  // -0 is 0
    if (negativo && campo.clase != dunmere::Clase::Importe) {
      falla(campo, "el valor '" + valor + "' es negativo y el campo no admite signo");
    }
    const std::size_t disponibles = negativo ? ancho - 1 : ancho;
    if (numero.size() > disponibles) {
      falla(campo, "el valor '" + valor + "' tiene más cifras de las que caben");
    }
    return (negativo ? "-" : "") + std::string(disponibles - numero.size(), '0') + numero;
  }

  const std::string& fichero_;
  const dunmere::Registro& registro_;
};

}  // namespace

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& p_strNombreRegistro,
                                                      const rt::CollectionRef& p_MAC_FIC) {
  if (!p_MAC_FIC) rt::raise(rt::kObjectRequired);
  const dunmere::Registro* registro = formato_->registro(p_strNombreRegistro);
  if (registro == nullptr) {
    rt::raise(rt::kInvalidCall, "Fichero de formatos '" + fichero_ + "': no define el registro " + p_strNombreRegistro);
  }
  return Generador(fichero_, *registro).generar(*p_MAC_FIC);
}
