/* Preloaded into the program by the benchmarks: records every barcode
 * symbol the program prints (its options and its data bytes), then lets
 * libzint print it. The record is the input of the reference measurement,
 * libzint's own command-line tool making the same symbols.
 *
 * A symbol is printed either at once (ZBarcode_Encode_and_Print) or encoded
 * first and output later, to a file (ZBarcode_Print), to a bitmap in memory
 * that the program writes itself (ZBarcode_Buffer), or drawn by the program
 * from the symbol's modules (the barcode image builder then calls
 * quarnel_simbolo_dibujado, defined here): the bytes of the last encoding
 * of each symbol are kept until it is output. Symbols encoded only to try
 * whether the bytes fit, or at what error-correction level, are not
 * recorded.
 *
 * Each symbol printed appends to the file $QUARNEL_REGISTRO_ZINT one line
 * "<option_1> <option_2> <index> <count> <scale> <length>\n", the data bytes
 * and "\n". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <zint.h>

typedef int (*codificar_imprimir_t)(struct zint_symbol*, const unsigned char*, int, int);
typedef int (*codificar_t)(struct zint_symbol*, const unsigned char*, int);
typedef int (*imprimir_t)(struct zint_symbol*, int);

static void anotar(const struct zint_symbol* symbol, const unsigned char* source, int n) {
  const char* registro = getenv("QUARNEL_REGISTRO_ZINT");
  if (registro == NULL || *registro == '\0') return;
  const int fd = open(registro, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return;
  char cabecera[160];
  const int c = snprintf(cabecera, sizeof cabecera, "%d %d %d %d %g %d\n", symbol->option_1, symbol->option_2,
                         symbol->structapp.index, symbol->structapp.count, (double)symbol->scale, n);
  ssize_t ignorado = write(fd, cabecera, (size_t)c);
  ignorado = write(fd, source, (size_t)n);
  ignorado = write(fd, "\n", 1);
  (void)ignorado;
  close(fd);
}

/* The last bytes encoded into each of the symbols alive, a few at a time. */
enum { kRanuras = 64 };
static struct {
  const struct zint_symbol* simbolo;
  unsigned char* datos;
  int longitud;
} ranuras[kRanuras];
static int siguiente = 0;
static int dentro = 0; /* inside ZBarcode_Encode_and_Print */

static int ranura(const struct zint_symbol* symbol) {
  for (int i = 0; i < kRanuras; ++i)
    if (ranuras[i].simbolo == symbol) return i;
  return -1;
}

int ZBarcode_Encode_and_Print(struct zint_symbol* symbol, const unsigned char* source, int length, int rotate_angle) {
  static codificar_imprimir_t real = NULL;
  if (real == NULL) real = (codificar_imprimir_t)dlsym(RTLD_NEXT, "ZBarcode_Encode_and_Print");
  anotar(symbol, source, length > 0 ? length : (int)strlen((const char*)source));
  /* libzint may encode and print through its own exported functions: those
   * calls are not recorded again. */
  ++dentro;
  const int r = real(symbol, source, length, rotate_angle);
  --dentro;
  return r;
}

int ZBarcode_Encode(struct zint_symbol* symbol, const unsigned char* source, int length) {
  static codificar_t real = NULL;
  if (real == NULL) real = (codificar_t)dlsym(RTLD_NEXT, "ZBarcode_Encode");
  const int n = length > 0 ? length : (int)strlen((const char*)source);
  int i = ranura(symbol);
  if (i < 0) {
    i = siguiente;
    siguiente = (siguiente + 1) % kRanuras;
  }
  unsigned char* copia = malloc((size_t)n);
  if (copia != NULL) memcpy(copia, source, (size_t)n);
  free(ranuras[i].datos);
  ranuras[i].simbolo = symbol;
  ranuras[i].datos = copia;
  ranuras[i].longitud = copia != NULL ? n : 0;
  return real(symbol, source, length);
}

/* A symbol drawn (printed to a file or to a bitmap) is recorded with the data
 * it was encoded from, unless libzint draws it inside a call recorded already. */
static int dibujar(imprimir_t real, struct zint_symbol* symbol, int rotate_angle) {
  const int i = ranura(symbol);
  if (dentro == 0 && i >= 0 && ranuras[i].datos != NULL) anotar(symbol, ranuras[i].datos, ranuras[i].longitud);
  ++dentro;
  const int r = real(symbol, rotate_angle);
  --dentro;
  return r;
}

int ZBarcode_Print(struct zint_symbol* symbol, int rotate_angle) {
  static imprimir_t real = NULL;
  if (real == NULL) real = (imprimir_t)dlsym(RTLD_NEXT, "ZBarcode_Print");
  return dibujar(real, symbol, rotate_angle);
}

int ZBarcode_Buffer(struct zint_symbol* symbol, int rotate_angle) {
  static imprimir_t real = NULL;
  if (real == NULL) real = (imprimir_t)dlsym(RTLD_NEXT, "ZBarcode_Buffer");
  return dibujar(real, symbol, rotate_angle);
}

void ZBarcode_Delete(struct zint_symbol* symbol) {
  static void (*real)(struct zint_symbol*) = NULL;
  if (real == NULL) real = (void (*)(struct zint_symbol*))dlsym(RTLD_NEXT, "ZBarcode_Delete");
  const int i = ranura(symbol);
  if (i >= 0) {
    free(ranuras[i].datos);
    ranuras[i].simbolo = NULL;
    ranuras[i].datos = NULL;
    ranuras[i].longitud = 0;
  }
  real(symbol);
}

/* The barcode image builder drew a symbol from its modules. */
void quarnel_simbolo_dibujado(const struct zint_symbol* symbol) {
  const int i = ranura(symbol);
  if (i >= 0 && ranuras[i].datos != NULL) anotar(symbol, ranuras[i].datos, ranuras[i].longitud);
}
