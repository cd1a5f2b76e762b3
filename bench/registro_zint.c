/* Preloaded into the program by the benchmarks: records every barcode
 * symbol the program prints (its options and its data bytes), then lets
 * libzint print it. The record is the input of the reference measurement,
 * libzint's own command-line tool making the same symbols.
 *
 * Each symbol appends to the file $QUARNEL_REGISTRO_ZINT one line
 * "<option_1> <option_2> <index> <count> <length>\n", the data bytes and "\n". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <zint.h>

typedef int (*imprimir_t)(struct zint_symbol*, const unsigned char*, int, int);

int ZBarcode_Encode_and_Print(struct zint_symbol* symbol, const unsigned char* source, int length, int rotate_angle) {
  static imprimir_t real = NULL;
  if (real == NULL) real = (imprimir_t)dlsym(RTLD_NEXT, "ZBarcode_Encode_and_Print");
  const char* registro = getenv("QUARNEL_REGISTRO_ZINT");
  if (registro != NULL && *registro != '\0') {
    const int fd = open(registro, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      const int n = length > 0 ? length : (int)strlen((const char*)source);
      char cabecera[128];
      const int c = snprintf(cabecera, sizeof cabecera, "%d %d %d %d %d\n", symbol->option_1, symbol->option_2,
                             symbol->structapp.index, symbol->structapp.count, n);
      ssize_t ignorado = write(fd, cabecera, (size_t)c);
      ignorado = write(fd, source, (size_t)n);
      ignorado = write(fd, "\n", 1);
      (void)ignorado;
      close(fd);
    }
  }
  return real(symbol, source, length, rotate_angle);
}
