/*
 * Gives each object one temporary file: the first strNombreFichero call creates it, later calls
 * return the same name, and the destructor removes it.
 */
#include "interfaces/clsTemporal.h"

#include <cerrno>
#include <string>

#include "runtime/Fault.h"
#include "runtime/System.h"
#include "runtime/TextFile.h"

clsTemporal::clsTemporal() = default;

clsTemporal::~clsTemporal() {
  if (!strNombreFichero_.empty()) rt::RemoveFile(strNombreFichero_);
}

std::string clsTemporal::strNombreFichero() {
  if (!strNombreFichero_.empty()) return strNombreFichero_;
  const std::string folder = rt::TempFolder();
  int error = 0;
  const std::string nombre = rt::CreateUniqueFile(folder + "/qrn-", "", &error);
  if (nombre.empty()) {
    // These two codes point at the folder itself; other errors are reported as an access fault.
    if (error == ENOENT || error == ENOTDIR) {
      rt::raise(rt::kPathNotFound, rt::faultDescription(rt::kPathNotFound) + ": " + folder);
    }
    rt::raise(rt::kPathFileAccess, rt::faultDescription(rt::kPathFileAccess) + ": " + folder);
  }
  strNombreFichero_ = nombre;
  return strNombreFichero_;
}
