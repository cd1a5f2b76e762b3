#include "interfaces/clsCompresor.h"

#include <zip.h>

#include <string>

#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

// The archive's base name (no folder, no last extension) with ".XML".
std::string nombreEntradaPrincipal(const std::string& archivo) {
  std::string base = rt::FileName(archivo);
  const auto punto = base.find_last_of('.');
  if (punto != std::string::npos && punto > 0) base.erase(punto);
  return base + ".XML";
}

std::string textoError(zip_t* zip) { return zip ? std::string(zip_strerror(zip)) : std::string(); }

}  // namespace

clsCompresor::clsCompresor() = default;
clsCompresor::~clsCompresor() = default;

bool clsCompresor::AgregarFichero(const std::string& p_strFichero) {
  if (!rt::FileExists(p_strFichero)) {
    strError_ = "Not a file: " + p_strFichero;
    return false;
  }
  ficheros_.push_back(p_strFichero);
  return true;
}

bool clsCompresor::booComprimir(const std::string& p_strFichero) {
  strError_.clear();
  if (ficheros_.empty()) {
    strError_ = "No file to compress";
    return false;
  }
  if (p_strFichero.empty() || rt::DirectoryExists(p_strFichero)) {
    strError_ = "Cannot write the archive: " + p_strFichero;
    return false;
  }
  int codigo = 0;
  // ZIP_TRUNCATE: an existing file is not read, only replaced when the new
  // archive is complete (libzip writes it beside the target, with the
  // target's permissions, and renames it). A target that is a symbolic link
  // stays one: the file it points to is replaced.
  std::string destino;
  rt::Trap enlaces("", rt::Trap::Box::Silent);
  if (!enlaces([&] { destino = rt::FollowLinks(p_strFichero); })) {
    strError_ = "Cannot write the archive: " + p_strFichero;
    return false;
  }
  zip_t* zip = zip_open(rt::SystemPath(destino).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, codigo);
    strError_ = std::string(zip_error_strerror(&error)) + ": " + p_strFichero;
    zip_error_fini(&error);
    return false;
  }
  for (std::size_t i = 0; i < ficheros_.size(); ++i) {
    const std::string nombre = i == 0 ? nombreEntradaPrincipal(p_strFichero) : rt::FileName(ficheros_[i]);
    zip_source_t* fuente =
        zip_source_file(zip, rt::SystemPath(ficheros_[i]).c_str(), 0, -1);  // -1: to the end of the file
    if (!fuente) {
      strError_ = textoError(zip) + ": " + ficheros_[i];
      zip_discard(zip);
      return false;
    }
    // The entry's name as the file system would show it (UTF-8, so marked).
    const zip_int64_t indice = zip_file_add(zip, rt::SystemPath(nombre).c_str(), fuente, ZIP_FL_ENC_GUESS);
    if (indice < 0) {
      strError_ = textoError(zip) + ": " + nombre;
      zip_source_free(fuente);
      zip_discard(zip);
      return false;
    }
    if (zip_set_file_compression(zip, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 9) != 0) {
      strError_ = textoError(zip);
      zip_discard(zip);
      return false;
    }
  }
  if (zip_close(zip) != 0) {
    strError_ = textoError(zip) + ": " + p_strFichero;
    zip_discard(zip);
    return false;
  }
  return true;
}
