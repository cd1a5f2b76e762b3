#include "validation/clsFicheroUnico.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "runtime/System.h"
#include "runtime/Trap.h"
#include "validation/FuncionesBasicas.h"

namespace {

bool mismoFichero(int fd, const std::string& ruta) {
  struct stat abierto {};
  struct stat enDisco {};
  if (::fstat(fd, &abierto) != 0 || !rt::FileStatus(ruta, enDisco)) return false;
  return abierto.st_dev == enDisco.st_dev && abierto.st_ino == enDisco.st_ino;
}

// An open that fails for a reason shared by every name of one search: the
// folder is gone, read-only or cannot be written by this process, the names
// (all of one length) are too long, the disk or the quota is full, or the
// process or the system has no file descriptor or memory left.
bool fallaParaTodos(int error, const std::string& carpeta) {
  switch (error) {
    case ENAMETOOLONG:
    case ENOENT:
    case ENOTDIR:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case EMFILE:
    case ENFILE:
    case ENOMEM: return true;
    case EACCES:
    case EPERM:
      // One file of someone else's may refuse us; a folder we cannot write
      // refuses every new name.
      return !rt::CanWriteFolder(carpeta);
    default: return false;
  }
}

// Opens `ruta` (creating it when missing) and takes its exclusive lock
// without waiting; -1 when the file cannot be opened or another holder has
// it. `*sinSalida` tells whether the open failed for a reason that no other
// name in the folder escapes. The lock is checked to belong to the file the
// path still names: a holder may delete its file between our open and our
// lock.
int abrirBloqueado(const std::string& ruta, bool crear, bool* sinSalida = nullptr, const std::string& carpeta = ".") {
  constexpr int kIntentos = 4;
  if (sinSalida != nullptr) *sinSalida = false;
  for (int intento = 0; intento < kIntentos; ++intento) {
    const int fd = rt::OpenFile(ruta, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | (crear ? O_CREAT : 0), 0666);
    if (fd < 0) {
      if (sinSalida != nullptr) *sinSalida = fallaParaTodos(errno, carpeta);
      return -1;
    }
    struct stat datos {};
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return -1;
    }
    if (mismoFichero(fd, ruta)) return fd;
    ::close(fd);
    if (!crear) return -1;
  }
  return -1;
}

bool esCarpeta(const std::string& ruta) {
  struct stat datos {};
  return rt::FileStatus(ruta, datos) && S_ISDIR(datos.st_mode);
}

}  // namespace

clsFicheroUnico::~clsFicheroUnico() { booBorrar(); }

void clsFicheroUnico::strFileExt(const std::string& p_strFileExt) {
  if (FuncionesBasicas::booStrVacio(p_strFileExt) || p_strFileExt == ".") return;
  if (p_strFileExt[0] != '.') {
    strFileExt_ = "." + p_strFileExt;
    return;
  }
  if (p_strFileExt.find('.', 1) != std::string::npos) return;
  strFileExt_ = p_strFileExt;
}

void clsFicheroUnico::strPath(const std::string& p_strPath) {
  if (FuncionesBasicas::booStrVacio(p_strPath)) return;
  strPath_ = FuncionesBasicas::strAddBS(p_strPath);
}

std::string clsFicheroUnico::strCrear(const std::optional<rt::Variant>& p_strPath,
                                      const std::optional<rt::Variant>& p_strPrefijo,
                                      const std::optional<rt::Variant>& p_intLongitud,
                                      const std::optional<rt::Variant>& p_strFileExt,
                                      const std::optional<rt::Variant>& p_intCodigoInicio) {
  if (booAbierto_) return std::string();
  return rt::Trap("strCrear", rt::Trap::Box::Silent)
      .value(
          [&] {
            if (p_strPath) strPath(p_strPath->toString());
            if (p_strPrefijo) strPrefijo_ = p_strPrefijo->toString();
            if (p_intLongitud) intLongitud_ = p_intLongitud->toInteger();
            if (p_strFileExt) strFileExt(p_strFileExt->toString());
            std::int64_t codigo = p_intCodigoInicio ? p_intCodigoInicio->toLong() : 0;
            if (codigo < 0) codigo = 0;

            if (FuncionesBasicas::booStrVacio(strPath_) || !esCarpeta(strPath_)) return std::string();
            const auto largoPrefijo = static_cast<std::int64_t>(strPrefijo_.size());
            if (intLongitud_ == 0 || intLongitud_ <= largoPrefijo) return std::string();

            const auto ancho = static_cast<std::int16_t>(intLongitud_ - largoPrefijo);
            // The highest code has `ancho` nines, bounded by the 32-bit counter.
            std::int64_t maximo = std::numeric_limits<std::int32_t>::max();
            if (ancho < 10) {
              maximo = 1;
              for (int i = 0; i < ancho; ++i) maximo *= 10;
              maximo -= 1;
            }

            for (;;) {
              const std::string contador = FuncionesBasicas::strAlinNumeroDer(std::to_string(codigo), ancho, "0");
              const std::string nombre = strPrefijo_ + contador + strFileExt_;
              const std::string ruta = strPath_ + nombre;
              bool sinSalida = false;
              const int fd = abrirBloqueado(ruta, true, &sinSalida, strPath_);
              // Every further name would fail the same way: the search is over.
              if (sinSalida) return std::string();
              if (fd >= 0) {
                // Emptied only now that the lock is ours.
                if (::ftruncate(fd, 0) == 0) {
                  intFichero_ = fd;
                  strCodigo_ = contador;
                  strFileName_ = nombre;
                  booAbierto_ = true;
                  return ruta;
                }
                ::close(fd);
              }
              ++codigo;
              if (codigo > maximo) return std::string();
            }
          },
          std::string());
}

bool clsFicheroUnico::booCerrar() {
  if (!booAbierto_) return false;
  const bool cerrado = ::close(intFichero_) == 0;
  intFichero_ = -1;
  booAbierto_ = false;
  return cerrado;
}

bool clsFicheroUnico::booBorrar() {
  if (strFileName_.empty()) {
    booCerrar();
    return false;
  }
  const std::string ruta = strPath_ + strFileName_;
  bool borrado = false;
  if (booAbierto_) {
    // Deleted while the lock is still ours, so no new holder can be using it.
    borrado = rt::RemoveFile(ruta);
    booCerrar();
    return borrado;
  }
  // Released earlier: delete it only when nobody has taken it since.
  const int fd = abrirBloqueado(ruta, false);
  if (fd < 0) return false;
  borrado = rt::RemoveFile(ruta);
  ::close(fd);
  return borrado;
}
