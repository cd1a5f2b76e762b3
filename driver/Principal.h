// The program's entry: Main makes the run (clsMain) and the progress
// manager, runs the batch and releases both; booCopiarFichero leaves the
// result copies in the program folder.
#pragma once

#include <memory>
#include <string>

class clsMain;
class clsGestorProgreso;

namespace Principal {

// Exit status of the process: 0 a run that succeeded (also when there was
// no run to do), 1 a run that failed, 2 a run that was cancelled without
// failure, 3 a fault that ended the program, 4 a start-up failure (the run
// stopped before it began its error file: what that file holds is not this
// run's account).
inline constexpr int kSalidaCorrecta = 0;
inline constexpr int kSalidaError = 1;
inline constexpr int kSalidaCancelada = 2;
inline constexpr int kSalidaFallo = 3;
inline constexpr int kSalidaArranque = 4;

// The run and its progress manager, for the life of Main.
extern std::shared_ptr<clsMain> gclsMain;
extern std::shared_ptr<clsGestorProgreso> gclsGestorProgreso;

// The command-line arguments as one text, as the parameter manager reads
// them: the arguments separated by one blank, an argument holding a blank
// or a tab put in double quotes. Set once by the program's entry.
void LineaOrdenes(int argc, const char* const* argv);
std::string strLineaOrdenes();
// The first argument that is no UTF-8 text Windows-1252 can hold (so no path
// the program can use), as the system gave it; "" when every one is.
std::string strArgumentoIlegible();

// The program: creates clsMain (and with it the run's managers) and the
// progress manager, runs the batch, releases the progress manager and then
// clsMain. Any fault ends it at once, without a message: kSalidaFallo.
int Main();

// Copies the file to the target path, replacing a file already there. The
// copy goes through a temporary file beside the target that is renamed over
// it, so a failed or interrupted copy leaves the target as it was, and has
// no permission its source lacks (the copy of a private data file is not
// readable by others). True on success; false on any fault, without a
// message.
bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);

// The mode of a run: internet filing when the value of F_INTERNET, trimmed
// of blanks, is not empty; paper otherwise. Every test of the mode asks this.
bool booModoInternet(const std::string& p_strFicheroInternet);

}  // namespace Principal
