// An ordered collection whose items may carry a unique key (letter case does
// not count), and which also tells the key at a position and the position of
// a key. Items are values or shared object references; positions are 1-based.
//
// Nothing here faults or shows a box: a refused Add (a key already in use)
// adds nothing, a lookup of a missing key or position gives its empty value
// ("", 0 or an empty Variant), and a Remove of a missing one changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class QUARNEL_API clsColeccion : public rt::Object {
 public:
  // A walk over the items in order. It shares the item list, so it may
  // outlive the collection object; changing the collection during the walk
  // ends what the walk may rely on, as with any container.
  class Enumerador {
   public:
    explicit Enumerador(rt::CollectionRef lista);
    std::vector<rt::Variant>::const_iterator begin() const;
    std::vector<rt::Variant>::const_iterator end() const;

   private:
    rt::CollectionRef lista_;
  };

  clsColeccion() = default;
  ~clsColeccion() override;

  // Appends an item. A key that is empty or blanks only means no key; a key
  // is kept as given (not trimmed).
  void Add(const rt::Variant& p_varItem, const std::string& p_strClave = std::string());
  Enumerador NewEnum();
  // By key (a Variant holding text) or by position (a number).
  void Remove(const rt::Variant& p_varClave);
  // The item; an object with a value of its own (iValorPredeterminado) gives
  // that value, any other object its reference.
  rt::Variant Item(const rt::Variant& p_varClave);
  // The key at a position; "" for an item without a key or a position
  // outside the collection.
  std::string strClave(std::int32_t p_lngIndice);
  // The position of a key (always read as text, never as a position); 0 when
  // no item has it.
  std::int32_t lngIndice(const std::string& p_strClave);
  std::int32_t lngCount() const;
  void Clear();

  // Range-for over the items.
  std::vector<rt::Variant>::const_iterator begin();
  std::vector<rt::Variant>::const_iterator end();

 private:
  // Each list is made on first use and dropped by Clear.
  rt::CollectionRef& colClaves();     // key text per item ("" for none), by position
  rt::CollectionRef& colIndices();    // position of each keyed item (0 for none), under its key
  rt::CollectionRef& colElementos();  // the items, under their keys

  // The 1-based position named by a key or a position; 0 when there is none.
  std::int32_t posicionDe(const rt::Variant& p_varClave);

  rt::CollectionRef colClaves_;
  rt::CollectionRef colIndices_;
  rt::CollectionRef colElementos_;
};
