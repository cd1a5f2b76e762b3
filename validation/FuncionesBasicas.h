// General helpers of the validation and utility library: pauses, system
// folders, paths, text alignment, bounds and rounding of numbers, file
// existence, INI files, splitting a line, emptying collections, the computer
// name and replacing text. The class `General` offers the same routines to
// clients; the library's own classes call them here directly.
//
// Every routine traps its own faults silently (no box) and then gives the
// result built so far: the empty text, false, 0 or an empty Variant. The one
// exception is strSustituirString, whose overflow fault reaches the caller.
//
// Counts, widths and text positions are signed 16-bit values, so texts longer
// than 32,767 characters are outside what the text routines handle.
//
// Arrays filled "from index 1" are std::vector<std::string>: element i of the
// array is v[i - 1]. An array that receives no element still holds one empty
// text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// INI_strLeerString, strOemToAnsi and strAnsiToOem belong to this module too;
// the library compiles them in but keeps them private: clients reach them
// through General.
#include "conversions/FuncionesBasicas.h"
#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Variant.h"

namespace FuncionesBasicas {

// Buffer sizes, in characters, of the operating-system queries.
inline constexpr std::size_t kTamTempPath = 1024;
inline constexpr std::size_t kTamWindowsDir = 1024;
inline constexpr std::size_t kTamSystemDir = 256;
inline constexpr std::size_t kTamComputerName = 256;
inline constexpr std::size_t kTamShortPath = 512;
inline constexpr std::size_t kTamValorIni = 255;
inline constexpr std::size_t kTamSeccionIni = 4096;

// The calling thread sleeps that many milliseconds (nothing for 0 or less).
QUARNEL_API void Parar(std::int32_t p_lngMilliseconds);

// The temporary folder ($TMPDIR, else /tmp), always ending in "/"; "" when
// it does not fit the buffer.
QUARNEL_API std::string strGetTempPath();

// The short form of a path: Linux has none, so a blank path gives an empty
// Variant and any other path comes back as passed (text).
QUARNEL_API rt::Variant strGetShortFileName(const std::string& p_strFileName);

// True when the text is empty after trimming its spaces.
QUARNEL_API bool booStrVacio(const std::string& p_strString);

// The path trimmed and ending in "/" (letter case kept); "" gives "/".
QUARNEL_API std::string strAddBS(const std::string& p_strPath);

// Alignment in a width; the fill is the first character of the fill text. A
// negative width or an empty fill text gives the text unchanged.
// The number routines keep a leading "+" or "-" in front and align the digits
// after it in one character less than the width.
QUARNEL_API std::string strAlinNumeroDer(const std::string& p_strNumero, std::int16_t p_intLong,
                                         const std::string& p_strCarRelleno = "0");
QUARNEL_API std::string strAlinNumeroIzq(const std::string& p_strNumero, std::int16_t p_intLong,
                                         const std::string& p_strCarRelleno = "0");
QUARNEL_API std::string strAlinCadenaIzq(const std::string& p_strCadena, std::int16_t p_longitud,
                                         const std::string& p_strCarRelleno = " ");
QUARNEL_API std::string strAlinCadenaCen(const std::string& p_strCadena, std::int16_t p_longitud,
                                         const std::string& p_strCarRelleno = " ");
QUARNEL_API std::string strAlinCadenaDer(const std::string& p_strCadena, std::int16_t p_longitud,
                                         const std::string& p_strCarRelleno = " ");

// The greater (dblMax) or lesser (dblMin) of two numbers; the first on a tie.
QUARNEL_API double dblMax(double p_dblNumero1, double p_dblNumero2);
QUARNEL_API double dblMin(double p_dblNumero1, double p_dblNumero2);

// The number brought to `p_intDecimales` decimals (negative: tens, hundreds
// ...), an exact half going toward zero; a Variant holding a double, empty
// after a fault.
QUARNEL_API rt::Variant dblRound(double p_dblNumero, std::int16_t p_intDecimales = 0);

// True when the path names an existing file or folder; false for a blank path.
QUARNEL_API bool booExisteFile(const std::string& p_strFile);

// The key names of a section (at most what fits a 4,096-character list), into
// p_strEntradas from index 1; the result is their count, 0 for a missing file
// or section.
QUARNEL_API std::int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                            std::vector<std::string>& p_strEntradas);

// Writes one value (creating the file, section or key as needed); non-zero
// when it was written, 0 when it was not.
QUARNEL_API std::int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                               const std::string& p_strEntrada, const std::string& p_strValor);

// Splits a line at a separator into p_strDestino from index 1; the result is
// the count of pieces. A separator at the very end adds no empty last piece;
// an empty line gives 0; an empty separator gives the whole line as one
// piece. A line longer than 32,767 characters gives 0 and leaves the array
// as it was.
QUARNEL_API std::int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                                    std::vector<std::string>& p_strDestino);

// Windows and system folders: Linux has neither, so both give "".
QUARNEL_API std::string strGetWindowsDirectory();
QUARNEL_API std::string strGetSystemDirectory();

// Removes every item and returns how many there were (0 for an empty
// reference). lngBorrarColeccion also releases the collection: the caller's
// reference is left empty.
QUARNEL_API std::int32_t lngBorrarColeccion(rt::CollectionRef& p_col);
QUARNEL_API std::int32_t lngClearColeccion(const rt::CollectionRef& p_col);

// The computer's name (host name), or "" when it cannot be had.
QUARNEL_API std::string strGetComputerName();

// The text with occurrences of p_strOrigen replaced by p_strDestino, at most
// p_intVeces of them from left to right; a negative count replaces until none
// is left. After a replacement the search starts again where it was found,
// so the inserted text is searched again; with a negative count and a
// replacement that itself holds the search text, it goes on after the
// inserted text instead, so the routine always ends. Case is ignored when
// p_booCaseSensitive is false. An empty text gives ""; an empty search text
// or a count of 0 gives the text unchanged. More passes than the 16-bit count
// allows, or an occurrence beyond position 32,767, is fault 6, which reaches
// the caller.
QUARNEL_API std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                                           const std::string& p_strDestino, bool p_booCaseSensitive = true,
                                           std::int16_t p_intVeces = 1);

}  // namespace FuncionesBasicas
