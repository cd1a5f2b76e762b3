// The barcode data record of one declaration and its images: the box table
// of the file-form values renumbered to the boxes of the return's own form,
// the record "PDFIVA" built by the regime's record layout, turned into the
// OEM code page, handed back in colPDF, copied to QELPDF.TXT in the program
// folder, and made into images whose names go to OTROS.PDF_BMP_nn.
// clsDravon::booObtenerFicheroPDF gathers the file-form values with the
// model class and calls these; a test can call them on values of its own.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"

class clsGestorObjetos;
class clsPDF;
class clsProcesadorFicheros;

namespace salida {

// The box-number offset of a model (1000 for 300/320/330, 2000 for 310, 3000
// for 331, 4000 for 390, 5000 for 391); false for any other model code.
bool booDesplazamientoModelo(const std::string& p_strModelo, std::int32_t& p_lngDesplazamiento);

// The symbol width (intTamano) the barcode images of a model get.
std::int16_t intTamanoPDF(const std::string& p_strModelo);

// Rebuilds TABLA_PARTIDAS of p_MAC_FIC with every box renumbered to its
// number on the return's form: 1000..6000 less the model's offset,
// 6001..7000 less 6000, 7001..8000 less 7000, any other number as it is;
// each row keyed "K_" & the new number, in the old order, the new table in
// the old one's place. An unknown model fails, its rows renumbered with
// offset 0; two rows that renumber alike fault and leave the old table as it
// was. Either way a box titled "booActualizarNumPartidasMAC" says why and the
// result is false.
bool ActualizarNumPartidasMAC(const std::string& p_strModelo, const rt::CollectionRef& p_MAC_FIC);

// The steps after the gathering: renumbering, record, colPDF item "1",
// temporary file, QELPDF.TXT, images. p_MAC_FIC holds the file-form values
// and the box table of the declaration (model class's booObtenerMAC_FIC).
// True when the record was made, stored and written; a failed copy to
// QELPDF.TXT and an image builder that makes no image do not fail it. A
// fault shows a box titled "Obtener Fichero PDF" and gives false; no record
// then reaches colPDF or QELPDF.TXT.
bool GenerarFicheroPDF(::clsGestorObjetos& p_GestorObjetos, ::clsProcesadorFicheros& p_ProcesadorGeneral,
                       ::clsProcesadorFicheros& p_ProcesadorSimplificado, const std::string& p_strModelo,
                       const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_MAC_FIC,
                       ::clsPDF& p_clsPDF, const rt::CollectionRef& p_colPDF);

// Copies a file over its target, ignoring every fault.
void CopiarFicheroPDF(const std::string& p_strOrigen, const std::string& p_strDestino);
// Deletes a file, ignoring every fault.
void BorrarFicheroPDF(const std::string& p_strFichero);

}  // namespace salida
