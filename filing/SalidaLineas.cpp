// Line output: every text file of the writer is opened for appending, written
// line by line (text as it is, CR LF after a line) and closed again.
#include <memory>
#include <string>

#include "filing/Datos_XML.h"
#include "runtime/Fault.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

void clsGestor_XML::Datos::AbrirFichero(const std::string& ruta, FicheroXML& fichero) {
  rt::Trap trap("Abrir fichero");
  fichero.ruta = ruta;
  fichero.escritor.reset();
  // An absent file is created; writing starts at the end of an existing one.
  trap([&] { fichero.escritor = std::make_unique<rt::TextWriter>(ruta, rt::TextWriter::Mode::Append); });
  if (trap.failed()) booFalloFichero = true;
}

void clsGestor_XML::Datos::EscribirLinea(FicheroXML& fichero, const std::string& texto, bool finDeLinea) {
  rt::Trap trap("Escribir linea");
  trap([&] {
    // A file that could not be opened makes every write fail on its own.
    if (!fichero.escritor) rt::raise(rt::kBadFileName);
    if (finDeLinea) {
      fichero.escritor->writeLine(texto);
    } else {
      fichero.escritor->write(texto);
    }
  });
  if (trap.failed()) booFalloFichero = true;
}

void clsGestor_XML::Datos::CerrarFichero(FicheroXML& fichero) {
  rt::Trap trap("Cerrar fichero");
  // Buffered bytes reach the disk here; a failure to do so is a write fault.
  trap([&] {
    if (fichero.escritor) fichero.escritor->close();
  });
  fichero.escritor.reset();
  if (trap.failed()) booFalloFichero = true;
}
