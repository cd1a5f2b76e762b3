// Class identities of every class created by identity (the system's own component
// libraries and our stand-ins for the outside ones), and the shape of the four
// entry points every component library exports.
//
// A component library (Quarnel_Lumbek, Quarnel_Selvane, Quarnel_Tesdor) is a
// shared library in the program folder. Its public classes are created by
// class identity alone: the caller loads the library, asks its
// DllGetClassObject for the class's factory and calls it. The three libraries
// export the same four C names, so a caller reaches them only through the
// library's own handle (dlopen + dlsym), never by plain linking; the loader in
// driver/Componentes.h does that.
//
//   DllRegisterServer()      enters every class of the library into the
//                            runtime's class table (rt::RegisterClass), so that
//                            rt::CreateObject finds it afterwards.
//   DllUnregisterServer()    removes them again.
//   DllGetClassObject(id, f) copies the factory of class `id` into *f.
//   DllCanUnloadNow()        kOk when no object the library's factories made
//                            is alive, kFalse otherwise.
//
// Identities are text GUIDs, compared without regard to letter case.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/Component.h"

namespace ClassIds {

// --- Quarnel_Lumbek --------------------------------------------------------
inline constexpr char kGestorProgreso[] = "63DC3EAE-A04F-402E-9774-4A33A7942384";
// The interface the progress manager is used through.
inline constexpr char kIGestorProgreso[] = "510FED11-11D5-46FE-971E-B5936A204FBE";

// --- Quarnel_Selvane -------------------------------------------------------
inline constexpr char kValNIF[] = "90879614-C01D-43B0-8534-F688B2948E5A";
inline constexpr char kValBanco[] = "3C42C5E5-F8E5-4EA4-8EF6-61BF55B1E4BB";
inline constexpr char kValNumFijo[] = "246289A5-B505-4244-AF5C-DD78663F9005";
inline constexpr char kValNumero[] = "50361721-A331-4AFC-B6BB-EE74194005E7";
inline constexpr char kValFecha[] = "74E17C91-73E4-4E87-8F71-DF113C4DDC91";
inline constexpr char kColeccion[] = "B9FE6CB7-9726-4497-BC4A-A7D292603593";
inline constexpr char kTextoIdioma[] = "26128923-06D8-4261-820B-1BCCCF69C89F";
inline constexpr char kColPropiedades[] = "326AFBDC-FE68-4C10-9CA3-EDF2D6A8F51E";
inline constexpr char kFicheroTemporal[] = "2C597277-5D9D-4522-B970-0877C79B89C9";
inline constexpr char kFicheroUnico[] = "031D5465-DBEF-4275-BF8E-4D88262AC094";
inline constexpr char kGeneral[] = "31162570-3FFE-4D61-A962-CDA4264B616B";

// --- Quarnel_Tesdor --------------------------------------------------------
inline constexpr char kGestor_XML[] = "DF6B351B-25BE-4ABA-B8B0-5986887D1F3E";
inline constexpr char kCampo_XML[] = "2446FCB5-E150-4452-95E9-7E8A88E972AA";

// --- Our own stand-ins for the outside libraries ---------------------------
// Linked into the program and registered in the runtime's class table when
// their library is loaded; created with rt::CreateObject.
// Quarnel_Wendrel
inline constexpr char kGestorParametros[] = "4C1E3B72-5A0D-4F6B-9E21-7D3A0C5B8E01";
inline constexpr char kGestorMensajes[] = "4C1E3B72-5A0D-4F6B-9E21-7D3A0C5B8E02";
inline constexpr char kGestorErrores[] = "4C1E3B72-5A0D-4F6B-9E21-7D3A0C5B8E03";
// Quarnel_Hastrum
inline constexpr char kGestorObjetos[] = "6E6AB9F4-6032-46BB-8485-C468CC476183";
inline constexpr char kInterfazAlmacenamiento[] = "AA75EF43-50DF-429A-B254-03AB4937C36C";
// Quarnel_Dunmere
inline constexpr char kProcesadorFicheros[] = "B1FFAC89-A1A0-41ED-9E62-BE54FB9323BE";
// Quarnel_Carvow
inline constexpr char kProcesadorImpresion[] = "5D2B8E71-3A6C-4F19-9B0E-7C4A1F3D2E58";
// Quarnel_Pelrin
inline constexpr char kPDF[] = "8A3F1D52-7C4B-4E0A-B1D9-2E6F5A7C9B10";
// Quarnel_Componentes
inline constexpr char kTemporal[] = "7C90AA4A-58D8-45D0-9195-057B8D2913BD";
inline constexpr char kMD5[] = "CBCFD051-57DB-440A-A271-260CD1C9ECCC";
inline constexpr char kCompresor[] = "0AF26E43-7B3A-4690-94E5-FACEF99C5DA8";

// The component library names (the file in the program folder is
// "lib" + name + ".so").
inline constexpr char kLumbek[] = "Quarnel_Lumbek";
inline constexpr char kSelvane[] = "Quarnel_Selvane";
inline constexpr char kTesdor[] = "Quarnel_Tesdor";

// Which library offers which class: the loader's map from identity to
// library, in place of a system registry.
struct Clase {
  const char* id;
  const char* nombre;
  const char* biblioteca;
};

inline constexpr Clase kClases[] = {
    {kGestorProgreso, "clsGestorProgreso", kLumbek},
    {kValNIF, "clsValNIF", kSelvane},
    {kValBanco, "clsValBanco", kSelvane},
    {kValNumFijo, "clsValNumFijo", kSelvane},
    {kValNumero, "clsValNumero", kSelvane},
    {kValFecha, "clsValFecha", kSelvane},
    {kColeccion, "clsColeccion", kSelvane},
    {kTextoIdioma, "clsTextoIdioma", kSelvane},
    {kColPropiedades, "clsColPropiedades", kSelvane},
    {kFicheroTemporal, "clsFicheroTemporal", kSelvane},
    {kFicheroUnico, "clsFicheroUnico", kSelvane},
    {kGeneral, "General", kSelvane},
    {kGestor_XML, "clsGestor_XML", kTesdor},
    {kCampo_XML, "clsCampo_XML", kTesdor},
};

inline constexpr const char* kBibliotecas[] = {kLumbek, kSelvane, kTesdor};

// --- Entry points ------------------------------------------------------------

// Result of an entry point, with the values of the component convention.
using Resultado = std::int32_t;
inline constexpr Resultado kOk = 0;
inline constexpr Resultado kFalse = 1;
inline constexpr Resultado kFallo = static_cast<Resultado>(0x80004005u);              // failure
inline constexpr Resultado kSinMemoria = static_cast<Resultado>(0x8007000Eu);         // out of memory
inline constexpr Resultado kArgumentoInvalido = static_cast<Resultado>(0x80070057u);  // null argument
inline constexpr Resultado kClaseNoDisponible = static_cast<Resultado>(0x80040111u);  // unknown class
inline constexpr Resultado kErrorRegistro = static_cast<Resultado>(0x80040201u);      // registration failed

using FnDllRegisterServer = Resultado (*)();
using FnDllUnregisterServer = Resultado (*)();
using FnDllGetClassObject = Resultado (*)(const char* classId, rt::ObjectFactory* factory);
using FnDllCanUnloadNow = Resultado (*)();

inline constexpr char kDllRegisterServer[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServer[] = "DllUnregisterServer";
inline constexpr char kDllGetClassObject[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNow[] = "DllCanUnloadNow";

}  // namespace ClassIds
