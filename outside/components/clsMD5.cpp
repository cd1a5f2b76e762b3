/*
 * Computes an MD5 digest as lowercase hexadecimal, either of a string's own bytes or of the file
 * it names; booFichero_ decides which. booGenerar clears strMD5_ first and fills it only after
 * every step has succeeded, so a failure leaves it empty.
 */
#include "interfaces/clsMD5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

#include "runtime/System.h"
#include "runtime/TextFile.h"

namespace {

struct ContextoMD5 {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~ContextoMD5() { EVP_MD_CTX_free(ctx); }
  bool iniciar() { return ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1; }
  // An empty block succeeds without a call, so an empty string still gets a digest.
  bool agregar(const void* datos, std::size_t n) { return n == 0 || EVP_DigestUpdate(ctx, datos, n) == 1; }
  bool terminar(std::string& hex) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &n) != 1) return false;
    static const char kHex[] = "0123456789abcdef";
    hex.clear();
    for (unsigned int i = 0; i < n; ++i) {
      // The high half goes first: byte 0x3A becomes "3a".
      hex += kHex[digest[i] >> 4];
      hex += kHex[digest[i] & 0x0F];
    }
    return true;
  }
};

bool digerirFichero(ContextoMD5& md5, const std::string& ruta) {
  if (ruta.empty() || rt::DirectoryExists(ruta)) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(rt::OpenStream(ruta, "rb"), &std::fclose);
  if (!f) return false;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
    if (!md5.agregar(buffer, n)) return false;
  }
  // fread returns 0 both at the end and on an error; without this test a partly read file would
  // yield a digest.
  return std::ferror(f.get()) == 0;
}

}  // namespace

clsMD5::clsMD5() = default;
clsMD5::~clsMD5() = default;

bool clsMD5::booGenerar(const std::string& p_strOrigen) {
  strMD5_.clear();
  ContextoMD5 md5;
  if (!md5.iniciar()) return false;
  const bool leido =
      booFichero_ ? digerirFichero(md5, p_strOrigen) : md5.agregar(p_strOrigen.data(), p_strOrigen.size());
  std::string hex;
  if (!leido || !md5.terminar(hex)) return false;
  strMD5_ = hex;
  return true;
}
