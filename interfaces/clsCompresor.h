// Compressor component (library Quarnel_Componentes): packs files into one
// ZIP archive, each as one deflated entry. The first file added is stored
// under the archive's own base name with the extension ".XML" (an archive
// "/data/ENVIO.ZIP" holds "ENVIO.XML"); any further file under its own name.
#pragma once

#include <string>
#include <vector>

#include "interfaces/ClassIds.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

class QUARNEL_API clsCompresor : public rt::Object {
 public:
  clsCompresor();
  ~clsCompresor() override;

  // Adds a file to pack. False, and nothing added, when it is not a regular
  // file. Its bytes are read when the archive is written.
  bool AgregarFichero(const std::string& p_strFichero);

  // Writes the archive at `p_strFichero` with every file added. The archive is
  // written beside the target and put in its place only when complete, so a
  // failure leaves the target as it was. False when no file was added, two
  // entries would share a name, or the archive cannot be written. Shows no box.
  bool booComprimir(const std::string& p_strFichero);

  // Text of the last failure, empty after a success.
  const std::string& strError() const { return strError_; }

 private:
  std::vector<std::string> ficheros_;
  std::string strError_;
};
