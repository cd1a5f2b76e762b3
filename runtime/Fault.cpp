/*
 * Builds faults from a number, supplies their Spanish texts and turns foreign exceptions into
 * faults. The raise functions throw a Fault, and currentFault does the reverse inside a handler,
 * so that callers deal with one type whatever was thrown.
 */
#include "runtime/Fault.h"

#include <new>
#include <utility>

namespace rt {

std::string faultDescription(int number) {
  switch (number) {
    case kInvalidCall: return "Llamada a procedimiento o argumento no válidos";
    case kOverflow: return "Desbordamiento";
    case kOutOfMemory: return "Memoria insuficiente";
    case kSubscriptRange: return "El subíndice está fuera del intervalo";
    case kDivisionByZero: return "División por cero";
    case kTypeMismatch: return "No coinciden los tipos";
    case kInternalError: return "Error interno";
    case kBadFileName: return "Nombre o número de fichero incorrecto";
    case kFileNotFound: return "No se encuentra el fichero";
    case kFileAlreadyOpen: return "El fichero ya está abierto";
    case kDeviceIO: return "Error de entrada/salida en el dispositivo";
    case kFileExists: return "El fichero ya existe";
    case kBadRecordLength: return "Longitud de registro incorrecta";
    case kInputPastEnd: return "Lectura más allá del final del fichero";
    case kPermissionDenied: return "Permiso denegado";
    case kPathFileAccess: return "Error de acceso a la ruta o al fichero";
    case kPathNotFound: return "No se encuentra la ruta de acceso";
    case kObjectNotSet: return "Variable de objeto no establecida";
    case kObjectRequired: return "Se requiere un objeto";
    case kCannotCreate: return "El componente no puede crear el objeto";
    case kNoSuchMember: return "El objeto no admite esta propiedad o método";
    case kDuplicateKey: return "Esta clave ya está asociada a un elemento de esta colección";
    default: return std::string();
  }
}

Fault::Fault(int number) : number_(number), description_(faultDescription(number)) {
  // The empty text for an unlisted number is the signal to use this general one; the number itself
  // is kept. Fault(1000), for instance, carries 1000 with this text.
  if (description_.empty()) description_ = "Error definido por la aplicación o por el objeto";
}

// The description is taken as given, even when empty.
Fault::Fault(int number, std::string description) : number_(number), description_(std::move(description)) {}

void raise(int number) { throw Fault(number); }

void raise(int number, std::string description) { throw Fault(number, std::move(description)); }

Fault currentFault() {
  try {
    // Rethrows the exception being handled so that the clauses below can sort it by type. With
    // none in flight, a bare throw ends the program through std::terminate. Fault and
    // std::bad_alloc both derive from std::exception, so their clauses must come before the
    // general one or their own numbers would be lost.
    throw;
  } catch (const Fault& f) {
    return f;
  } catch (const std::bad_alloc&) {
    return Fault(kOutOfMemory);
  } catch (const std::exception& e) {
    return Fault(kInternalError, e.what());
  } catch (...) {
    return Fault(kInternalError);
  }
}

}  // namespace rt
