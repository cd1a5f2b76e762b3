/*
 * Manages typed values of defined objects, kept in collections that belong to the caller.
 * booCargar has to succeed first; before that the definitions are empty and no name is found.
 * booNuevoObjeto then fills a collection from a prepared template, whose mark names its object,
 * and the value methods refuse a collection marked for another object. The manager itself keeps
 * only the definitions and the last load error, so one instance can serve many collections. The
 * gathering methods turn the values into text and append them to a destination.
 */
#include "interfaces/clsGestorObjetos.h"

#include <utility>
#include <vector>

#include "interfaces/clsInterfazAlmacenamiento.h"
#include "outside/hastrum/CargaDefiniciones.h"
#include "outside/hastrum/Definiciones.h"
#include "outside/hastrum/Valores.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

using hastrum::Definiciones;
using hastrum::Objeto;
using hastrum::Propiedad;

namespace {

constexpr char kTituloCarga[] = "Cargar Gestor de Objetos";

// Key of the item that tells which object a value collection belongs to.
// Property names hold only letters, digits and "_", so it cannot clash.
constexpr char kClaveObjeto[] = "#OBJETO";

}  // namespace

struct clsGestorObjetos::Datos {
  Definiciones defs;
  std::string errorCarga;

  // The object's value collection, checked to be one that booNuevoObjeto
  // made for this object.
  rt::Collection& valores(const Objeto& objeto, const rt::CollectionRef& coleccion) const {
    if (!coleccion) rt::raise(rt::kObjectRequired);
    // The mark is normally the first item, so that position is tried before searching by key.
    // Position 0 means there is no mark.
    const std::int32_t marca = coleccion->KeyIs(1, kClaveObjeto) ? 1 : coleccion->IndexOf(kClaveObjeto);
    // Null also when the marked item is not a text, so such a collection is refused like one
    // without a mark.
    const std::string* nombre = marca ? coleccion->Item(marca).get<std::string>() : nullptr;
    if (!nombre || *nombre != objeto.nombre) {
      rt::raise(rt::kInvalidCall, "La colección de valores no es la del objeto '" + objeto.nombre + "'.");
    }
    return *coleccion;
  }

  // Appends one text per property under the key `clave` gives, after
  // checking every key, so that a clash appends nothing. Keys are unique
  // among all properties, so one object's never clash among themselves.
  template <class Clave, class Forma>
  void agregar(const rt::CollectionRef& p_colValores, const std::string& p_strObjeto, const rt::CollectionRef& destino,
               bool reemplazar, Clave clave, Forma forma) const {
    const Objeto& objeto = defs.objeto(p_strObjeto);
    rt::Collection& coleccion = valores(objeto, p_colValores);
    if (!destino) rt::raise(rt::kObjectRequired);
    // All texts are made before the destination is touched, so a value that cannot be converted
    // appends nothing, just as a key clash does.
    std::vector<std::string> textos;
    textos.reserve(objeto.propiedades.size());
    for (const Propiedad& p : objeto.propiedades) {
      if (!reemplazar && destino->Exists(clave(p))) {
        rt::raise(rt::kDuplicateKey, rt::faultDescription(rt::kDuplicateKey) + ": " + clave(p));
      }
      textos.push_back(forma(p, valor(coleccion, objeto, p)));
    }
    // An upper limit when replacing, since overwritten items add nothing to the count.
    destino->Reserve(destino->Count() + static_cast<std::int32_t>(textos.size()));
    for (std::size_t i = 0; i < textos.size(); ++i) {
      const std::string& k = clave(objeto.propiedades[i]);
      // Positions start at 1, so 0 means the key is absent and the text is added. When not
      // replacing, the loop above has already ruled out existing keys and no search is needed.
      const std::int32_t hay = reemplazar ? destino->IndexOf(k) : 0;
      if (hay != 0)
        destino->Set(hay, std::move(textos[i]));
      else
        destino->Add(std::move(textos[i]), k);
    }
  }

  // The value of a property in its object's value collection: where
  // booNuevoObjeto put it (after the mark, in definition order), or under
  // its name should the collection have been changed since.
  static std::int32_t posicion(const rt::Collection& coleccion, const Objeto& objeto, const Propiedad& p) {
    // `p` must be an element of objeto.propiedades itself, not a copy, because its index comes
    // from its address. The third property has index 2 and so position 4: the mark is at 1 and the
    // two earlier properties at 2 and 3.
    const auto donde = static_cast<std::int32_t>(&p - objeto.propiedades.data()) + 2;
    return coleccion.KeyIs(donde, p.nombre) ? donde : coleccion.IndexOf(p.nombre);
  }
  static const rt::Variant& valor(const rt::Collection& coleccion, const Objeto& objeto, const Propiedad& p) {
    const std::int32_t donde = posicion(coleccion, objeto, p);
    // Position 0 means that the name is not there either; asking by name leaves the outcome to the
    // collection.
    return donde ? coleccion.Item(donde) : coleccion.Item(p.nombre);
  }
  static rt::Variant& valorRef(rt::Collection& coleccion, const Objeto& objeto, const Propiedad& p) {
    const std::int32_t donde = posicion(coleccion, objeto, p);
    return donde ? coleccion.ItemRef(donde) : coleccion.ItemRef(p.nombre);
  }
};

namespace {

// The value collection of a new object of each kind, made once.
void PrepararNuevos(Definiciones& defs) {
  // The order here is the layout that posicion computes: the mark first, then the properties as
  // defined. Changing it would turn the direct access into a search by name for every value.
  for (hastrum::Objeto& objeto : defs.objetos) {
    auto nuevo = rt::Collection::create();
    nuevo->Reserve(static_cast<std::int32_t>(objeto.propiedades.size()) + 1);
    nuevo->Add(objeto.nombre, kClaveObjeto);
    for (const Propiedad& p : objeto.propiedades) nuevo->Add(hastrum::ValorInicial(p.tipo), p.nombre);
    // Held as a pointer to const, so no call made through the definitions can alter the template
    // that new objects start from.
    objeto.nuevo = std::move(nuevo);
  }
}

}  // namespace

clsGestorObjetos::clsGestorObjetos() : d_(std::make_unique<Datos>()) {}
clsGestorObjetos::~clsGestorObjetos() = default;

bool clsGestorObjetos::booCargar(rt::ObjectRef& p_objAlmacenamiento) {
  rt::Trap trap(kTituloCarga);
  bool cargado = false;
  std::string error;
  // Loaded apart from the definitions in use, which are replaced only at the end. After a failed
  // reload the earlier ones keep working, while strErrorCarga tells what went wrong.
  Definiciones nuevas;
  trap([&] {
    // The cast gives null both for an empty reference and for an object of another class, so both
    // get the same message.
    const auto* almacen = dynamic_cast<const clsInterfazAlmacenamiento*>(p_objAlmacenamiento.get());
    if (!almacen) {
      error = "No se ha recibido el interfaz de almacenamiento.";
      return;
    }
    cargado = hastrum::CargarDefiniciones(almacen->ficheroObjetos_, almacen->ficheroPropiedades_, nuevas, error);
    // Inside the trap, so a fault while making the templates fails the load as well. `cargado` is
    // already true by then, which is why the trap has to be tested before it.
    if (cargado) PrepararNuevos(nuevas);
  });
  if (!trap.ok()) {
    d_->errorCarga = trap.lastDescription();
    return false;
  }
  if (!cargado) {
    d_->errorCarga = error;
    rt::MsgBox(error, kTituloCarga, rt::MsgIcon::Information);
    return false;
  }
  // References into the old definitions end here. Collections filled earlier keep their old
  // layout; posicion finds a property that has moved by its name.
  d_->defs = std::move(nuevas);
  d_->errorCarga.clear();
  return true;
}

std::string clsGestorObjetos::strErrorCarga() const { return d_->errorCarga; }

bool clsGestorObjetos::booNuevoObjeto(const std::string& p_strObjeto, const rt::CollectionRef& p_colValores) {
  const Objeto* objeto = d_->defs.buscar(p_strObjeto);
  // Tested before the collection, so an unknown object gives false even with an empty reference;
  // only a known object raises the missing-object fault.
  if (!objeto) return false;
  if (!p_colValores) rt::raise(rt::kObjectRequired);
  // The template is always set here, because definitions reach d_ only from booCargar, after
  // PrepararNuevos has run.
  p_colValores->Assign(*objeto->nuevo);
  return true;
}

bool clsGestorObjetos::booExistePartida(std::int32_t p_lngPartida) {
  return p_lngPartida != 0 && d_->defs.partidas.count(p_lngPartida) != 0;
}

bool clsGestorObjetos::booObtenerObjetoPropiedad(std::int32_t p_lngPartida, std::string& p_strObjeto,
                                                 std::string& p_strPropiedad) {
  // 0 marks a property without a box and is never indexed. The output texts are written only when
  // the box is found.
  if (p_lngPartida == 0) return false;
  const auto encontrada = d_->defs.partidas.find(p_lngPartida);
  if (encontrada == d_->defs.partidas.end()) return false;
  // The pair holds the object's position and then the property's position within that object.
  const Objeto& objeto = d_->defs.objetos[encontrada->second.first];
  p_strObjeto = objeto.nombre;
  p_strPropiedad = objeto.propiedades[encontrada->second.second].nombre;
  return true;
}

std::string clsGestorObjetos::strTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  // An unknown object or property raises a fault here, as in the other queries by name, unlike
  // booNuevoObjeto, which answers false.
  return hastrum::CodigoTipo(d_->defs.propiedad(p_strObjeto, p_strPropiedad).tipo);
}

std::int32_t clsGestorObjetos::lngDecimales(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return d_->defs.propiedad(p_strObjeto, p_strPropiedad).decimales;
}

bool clsGestorObjetos::booAsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       const rt::Variant& p_varValor, const rt::CollectionRef& p_colValores) {
  const Objeto& objeto = d_->defs.objeto(p_strObjeto);
  const Propiedad& p = Definiciones::propiedad(objeto, p_strPropiedad);
  rt::Collection& valores = d_->valores(objeto, p_colValores);
  // Converted before the item is touched, so a failed conversion keeps the old value. An empty
  // value resets the property, to 0 for LNG. Only the type is enforced: the negatives flag and the
  // length are left to callers, who can ask for them.
  rt::Variant nuevo = hastrum::ValorDelTipo(p_varValor, p.tipo);
  Datos::valorRef(valores, objeto, p) = std::move(nuevo);
  return true;
}

bool clsGestorObjetos::booObtenerValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       rt::Variant& p_varValor, const rt::CollectionRef& p_colValores) {
  const Objeto& objeto = d_->defs.objeto(p_strObjeto);
  const Propiedad& p = Definiciones::propiedad(objeto, p_strPropiedad);
  const rt::Collection& valores = d_->valores(objeto, p_colValores);
  // The type `p_varValor` has on entry decides what it receives, so a variable reused from an
  // earlier call keeps that call's type.
  hastrum::CopiarAlVariable(Datos::valor(valores, objeto, p), p.tipo, p_varValor);
  return true;
}

void clsGestorObjetos::ObtenerPropiedades(const std::string& p_strObjeto, const rt::CollectionRef& p_colPropiedades) {
  const Objeto& objeto = d_->defs.objeto(p_strObjeto);
  if (!p_colPropiedades) rt::raise(rt::kObjectRequired);
  // Added without a key, in definition order, after whatever the collection already holds.
  for (const Propiedad& p : objeto.propiedades) p_colPropiedades->Add(p.nombre);
}

bool clsGestorObjetos::booFaltaDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                               const rt::CollectionRef& p_colValores) {
  const Objeto& objeto = d_->defs.objeto(p_strObjeto);
  const Propiedad& p = Definiciones::propiedad(objeto, p_strPropiedad);
  const rt::Collection& valores = d_->valores(objeto, p_colValores);
  // The names and the collection are checked even for an optional property. For a mandatory one,
  // an amount of 0 or a False counts as missing, not just a blank text.
  return p.obligatorio && hastrum::EstaVacio(Datos::valor(valores, objeto, p), p.tipo);
}

bool clsGestorObjetos::booAdmiteNegativos(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return d_->defs.propiedad(p_strObjeto, p_strPropiedad).admiteNegativos;
}

std::string clsGestorObjetos::strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                             const std::string& p_strIdioma) {
  const Propiedad& p = d_->defs.propiedad(p_strObjeto, p_strPropiedad);
  // Brought to the form the loader stores, so " en" finds "EN". Without a match the main
  // description is given; a translation stored with an empty text is returned empty.
  const std::string idioma = rt::UCase(rt::Trim(p_strIdioma));
  for (const auto& [otro, texto] : p.traducciones) {
    if (otro == idioma) return texto;
  }
  return p.descripcion;
}

std::string clsGestorObjetos::strFormato(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return d_->defs.propiedad(p_strObjeto, p_strPropiedad).formato;
}

std::int32_t clsGestorObjetos::lngPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return d_->defs.propiedad(p_strObjeto, p_strPropiedad).partida;
}

std::int32_t clsGestorObjetos::lngCodigo(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return d_->defs.propiedad(p_strObjeto, p_strPropiedad).codigo;
}

std::int32_t clsGestorObjetos::lngLongitud(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return d_->defs.propiedad(p_strObjeto, p_strPropiedad).longitud;
}

bool clsGestorObjetos::booAgregarMAC_FIC(const rt::CollectionRef& p_colValores, const std::string& p_strObjeto,
                                         const rt::CollectionRef& p_colDestino, bool p_booReemplazar) {
  d_->agregar(
      p_colValores, p_strObjeto, p_colDestino, p_booReemplazar,
      [](const Propiedad& p) -> const std::string& { return p.claveFichero; }, hastrum::FormaFichero);
  return true;
}

bool clsGestorObjetos::booAgregarPartidas(const rt::CollectionRef& p_colValores, const std::string& p_strObjeto,
                                          const rt::CollectionRef& p_colPartidas) {
  const Objeto& objeto = d_->defs.objeto(p_strObjeto);
  const rt::Collection& valores = d_->valores(objeto, p_colValores);
  if (!p_colPartidas) rt::raise(rt::kObjectRequired);
  // Rows are collected first, so a conversion fault in a later property leaves the caller's
  // collection without a partial set.
  std::vector<rt::CollectionRef> filas;
  for (const Propiedad& p : objeto.propiedades) {
    if (p.partida == 0) continue;
    auto fila = rt::Collection::create();
    fila->Add(p.partida, "PARTIDA");
    // A box with an amount of 0 still gets its row, with an empty text as its value.
    fila->Add(hastrum::FormaFichero(p, Datos::valor(valores, objeto, p)), "VALOR");
    filas.push_back(std::move(fila));
  }
  // Rows go in without a key, so several objects can be gathered into one collection.
  for (auto& fila : filas) p_colPartidas->Add(std::move(fila));
  return true;
}

bool clsGestorObjetos::booAgregarMAC_IMP(const rt::CollectionRef& p_colValores, const std::string& p_strObjeto,
                                         const rt::CollectionRef& p_colDestino, bool p_booReemplazar) {
  d_->agregar(
      p_colValores, p_strObjeto, p_colDestino, p_booReemplazar,
      [](const Propiedad& p) -> const std::string& { return p.claveImpresion; }, hastrum::FormaImpresion);
  return true;
}

void clsGestorObjetos::DebugObjeto(const std::string& p_strRuta, const rt::CollectionRef& p_colValores,
                                   const std::string& p_strObjeto) {
  const Objeto& objeto = d_->defs.objeto(p_strObjeto);
  const rt::Collection& valores = d_->valores(objeto, p_colValores);
  // The heading starts with ";", the comment sign of the definition files. The whole text is built
  // before writing, so a value that cannot be converted leaves no half-written file.
  std::string texto = "; " + objeto.nombre + "\r\n";
  for (const Propiedad& p : objeto.propiedades) {
    texto += p.nombre + "|" + hastrum::CodigoTipo(p.tipo) + "|" +
             hastrum::FormaFichero(p, Datos::valor(valores, objeto, p)) + "\r\n";
  }
  // Named after the object in upper case, whatever case the caller used.
  rt::WriteAllBytes(p_strRuta + "/" + objeto.nombre + ".TXT", texto);
}
