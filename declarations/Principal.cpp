/*
 * Works out a declaration's signed result from its stored amounts and normalises activity
 * epigraphs. Both routines run their work inside a trap, so a fault ends that work early and still
 * leaves the caller a value. The model text chooses how the result is read: a total to pay, a
 * refund, or the annual order of compensation, debt and refund.
 */
#include "declarations/Principal.h"

#include "declarations/Mensajes.h"
#include "declarations/ValoresDeclaracion.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace Principal {

rt::Currency curResultado(clsGestorObjetos& p_GestorObjetos, const std::string& p_strModelo,
                          const rt::CollectionRef& p_Declaracion) {
  rt::Trap trap(decl::titulos::kCurResultado);
  const rt::Currency cero;
  rt::Currency resultado;
  const decl::ValoresDeclaracion valores(p_GestorObjetos, p_Declaracion);
  const auto leer = [&](const char* objeto, const char* propiedad) { return valores.importe(objeto, propiedad); };
  // To pay unless compensated.
  const auto aPagar = [&](const char* objeto, const char* compensar, const char* total) {
    // With COMPENSAR at 50 and TOTAL at 50 the result is 0, and the total is not even read.
    if (leer(objeto, compensar) > cero) return cero;
    return leer(objeto, total);
  };
  // Compensated, else to pay, else to refund (negative), else nothing.
  const auto anual = [&](const char* objeto, const char* compensar, const char* total, const char* devolver) {
    if (leer(objeto, compensar) > cero) return cero;
    const rt::Currency deuda = leer(objeto, total);
    // The debt is tested before the refund: a debt of 120 beside a refund of 30 gives 120, while a
    // debt of 0 gives -30.
    if (deuda > cero) return deuda;
    const rt::Currency devolucion = leer(objeto, devolver);
    if (devolucion > cero) return -devolucion;
    return cero;
  };
  trap([&] {
    const std::string& m = p_strModelo;
    if (m == "300" || m == "320" || m == "330")
      resultado = aPagar("DEC_300", "COMPENSAR", "TOTAL");
    else if (m == "310")
      resultado = aPagar("DEC_310", "RES_COMPENSAR", "TOTAL_DEUDA");
    else if (m == "331")
      resultado = -leer("DEC_331", "RES_DEV");
    else if (m == "390")
      resultado = anual("DEC_390", "A_COMP", "TOT_DT", "A_DEV");
    else if (m == "391")
      resultado = anual("DEC_391", "A_COMPENSAR", "TOTAL_DEUDA_TRIBUTARIA", "A_DEVOLVER");
  });
  return resultado;
}

bool booEpigrafeNumerico(std::string& p_strEpigrafe, bool p_booSeisCifras) {
  rt::Trap trap(decl::titulos::kEpigrafeNumerico);
  return trap.value(
      [&] {
        std::string cifras;
        for (char c : rt::Trim(p_strEpigrafe))
          if (c >= '0' && c <= '9') cifras += c;
        if (cifras.empty()) return false;
        const std::size_t longitud = p_booSeisCifras ? 6 : 5;
        // "65.4" leaves the digits "654", which become "654000" for six digits or "65400" for
        // five. The size test also keeps the unsigned subtraction from wrapping when there are
        // more digits than that.
        if (cifras.size() < longitud) cifras.append(longitud - cifras.size(), '0');
        p_strEpigrafe = cifras;
        return true;
      },
      false);
}

}  // namespace Principal
