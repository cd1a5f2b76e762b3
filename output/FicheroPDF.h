// The barcode data record of one declaration and its images
// (clsDravonSalida::booObtenerFicheroPDF, FicheroPDF.cpp): the box table of
// the file-form values renumbered to the boxes of the return's own form, the
// record "PDFIVA" built by the regime's record layout, turned into the OEM
// code page, handed back in colPDF, copied to QELPDF.TXT in the program
// folder, and made into images whose names go to OTROS.PDF_BMP_nn.
//
// The pure helpers of those steps.
#pragma once

#include <cstdint>
#include <string>

namespace salida {

// The number of a box on the return's own form: 1000..6000 less the model's
// box offset, 6001..7000 less 6000, 7001..8000 less 7000, any other number
// as it is.
std::int32_t lngPartidaDelImpreso(std::int32_t p_lngPartida, std::int32_t p_lngDesplazamiento);

// The symbol width (intTamano) the barcode images of a model get.
std::int16_t intTamanoPDF(const std::string& p_strModelo);

}  // namespace salida
