#include "runtime/Collection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace rt {

namespace {

// UCaseChar of every byte, looked up instead of called: keys are folded on
// every look-up, so folding must cost no more than a load per byte.
constexpr std::array<unsigned char, 256> kMayusculas = [] {
  std::array<unsigned char, 256> t{};
  for (std::size_t c = 0; c < t.size(); ++c) t[c] = UCaseByte(static_cast<unsigned char>(c));
  return t;
}();

unsigned char Mayuscula(char c) { return kMayusculas[static_cast<unsigned char>(c)]; }

// Collections of up to this many items search their keys instead of keeping
// an index: most collections are small (a row: a value and its code), and an
// index costs a table and a hash of every key.
constexpr std::size_t kSinIndice = 8;
// The smallest index table; a table is at most half full.
constexpr std::size_t kTablaMinima = 32;

// Room a collection takes at its first item: the rows of most tables hold
// two or three items, and growing one by one would allocate at each.
constexpr std::size_t kReservaInicial = 4;

// The bytes of removed keys are dropped from a collection's key text once
// they are more than half of it, and it is longer than this.
constexpr std::size_t kTextoSinCompactar = 256;

// The first slot a hash probes.
std::size_t Ranura(std::size_t hash, std::size_t mascara) { return (hash ^ (hash >> 32)) & mascara; }

}  // namespace

namespace detail {

std::size_t KeyHashNoCase::operator()(std::string_view key) const noexcept {
  // Eight bytes at a time, folded, each word mixed in with a multiplication;
  // the length seeds the hash, so that the zero bytes filling the last word
  // do not make "A" and "A\0" alike.
  constexpr std::uint64_t kUnos = 0x0101010101010101ull;
  constexpr std::uint64_t kAltos = 0x8080808080808080ull;
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  for (std::size_t i = 0; i < key.size(); i += 8) {
    const std::size_t n = std::min<std::size_t>(8, key.size() - i);
    std::uint64_t palabra = 0;
    std::memcpy(&palabra, key.data() + i, n);
    if ((palabra & kAltos) == 0) {
      // Plain ASCII: a-z lose the 0x20 bit. A byte at or above 'a' gets its
      // top bit from the first sum, one above 'z' from the second; no sum
      // carries into the next byte.
      const std::uint64_t desdeA = palabra + kUnos * (0x80 - 'a');
      const std::uint64_t trasZ = palabra + kUnos * (0x80 - 'z' - 1);
      palabra -= ((desdeA & ~trasZ) & kAltos) >> 2;
    } else {
      unsigned char bytes[8];
      std::memcpy(bytes, &palabra, sizeof bytes);
      for (unsigned char& b : bytes) b = kMayusculas[b];
      std::memcpy(&palabra, bytes, sizeof bytes);
    }
    h = (h ^ palabra) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  return static_cast<std::size_t>(h);
}

bool KeyEqualNoCase::operator()(std::string_view a, std::string_view b) const noexcept {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // the usual case: the same spelling
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Mayuscula(a[i]) != Mayuscula(b[i])) return false;
  }
  return true;
}

}  // namespace detail

namespace {
const detail::KeyHashNoCase kHash;
const detail::KeyEqualNoCase kIgual;
}  // namespace

std::size_t Collection::hashIfIndexed(std::string_view key) const { return slots_.empty() ? 0 : kHash(key); }

std::size_t Collection::find(std::string_view key, std::size_t hash) const {
  if (key.empty() || keys_.empty()) return kNone;
  if (slots_.empty()) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i].size == key.size() && kIgual(keyText(keys_[i]), key)) return i;
    }
    return kNone;
  }
  const std::size_t mascara = slots_.size() - 1;
  for (std::size_t r = Ranura(hash, mascara);; r = (r + 1) & mascara) {
    const std::uint32_t s = slots_[r];
    if (s == 0) return kNone;
    const Key& k = keys_[s - 1];
    if (k.hash == hash && kIgual(keyText(k), key)) return s - 1;
  }
}

std::size_t Collection::find(std::string_view key) const {
  if (key.empty() || keys_.empty()) return kNone;
  return find(key, hashIfIndexed(key));
}

Collection::Key Collection::newKey(std::string_view key, std::size_t hash) {
  if (key.empty()) return Key{};
  if (keys_.capacity() == 0) keys_.reserve(std::max(kReservaInicial, items_.capacity()));
  if (keys_.size() < items_.size()) keys_.resize(items_.size());
  if (text_.size() + key.size() > UINT32_MAX) {
    compactText();
    if (text_.size() + key.size() > UINT32_MAX) raise(kOutOfMemory);
  }
  Key k{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(key.size()), hash};
  text_.append(key);
  textInUse_ += key.size();
  return k;
}

void Collection::forgetNewKey(std::size_t size) noexcept {
  if (keys_.size() > items_.size()) keys_.pop_back();
  text_.resize(text_.size() - size);
  textInUse_ -= size;
}

void Collection::compactText() noexcept {
  std::string compacto;
  try {
    compacto.reserve(textInUse_);
  } catch (const std::bad_alloc&) {
    return;  // the removed keys' bytes stay a while longer
  }
  for (Key& k : keys_) {
    if (k.size == 0) continue;
    const std::size_t inicio = compacto.size();
    compacto.append(keyText(k));
    k.start = static_cast<std::uint32_t>(inicio);
  }
  text_.swap(compacto);
  textInUse_ = text_.size();
}

void Collection::indexInsert(std::size_t position) noexcept {
  const std::size_t mascara = slots_.size() - 1;
  std::size_t r = Ranura(keys_[position].hash, mascara);
  while (slots_[r] != 0) r = (r + 1) & mascara;
  slots_[r] = static_cast<std::uint32_t>(position + 1);
  ++indexedKeys_;
}

void Collection::indexErase(std::size_t position) noexcept {
  const std::size_t mascara = slots_.size() - 1;
  std::size_t libre = Ranura(keys_[position].hash, mascara);
  while (slots_[libre] != position + 1) libre = (libre + 1) & mascara;
  slots_[libre] = 0;
  --indexedKeys_;
  // The keys after it in the same run move back into the hole when the
  // hole lies between their first slot and where they are, so that no
  // probe stops early at it.
  for (std::size_t r = (libre + 1) & mascara; slots_[r] != 0; r = (r + 1) & mascara) {
    const std::size_t primera = Ranura(keys_[slots_[r] - 1].hash, mascara);
    const bool sigue = libre <= r ? (primera > libre && primera <= r) : (primera > libre || primera <= r);
    if (sigue) continue;
    slots_[libre] = slots_[r];
    slots_[r] = 0;
    libre = r;
  }
}

void Collection::indexShift(std::size_t from, int by) noexcept {
  const std::uint32_t limite = static_cast<std::uint32_t>(from + 1);
  for (std::uint32_t& s : slots_) {
    if (s >= limite) s = static_cast<std::uint32_t>(static_cast<std::int64_t>(s) + by);
  }
}

void Collection::indexAll(std::size_t room) noexcept {
  const bool hashed = !slots_.empty();
  std::size_t claves = 0;
  for (const Key& k : keys_) claves += k.size == 0 ? 0 : 1;
  std::size_t tamano = kTablaMinima;
  while (tamano < 2 * std::max({claves, room, items_.capacity()})) tamano *= 2;
  try {
    slots_.assign(tamano, 0);
  } catch (const std::bad_alloc&) {
    // No memory for the index: the keys are still searched, only slower.
    slots_.clear();
    indexedKeys_ = 0;
    return;
  }
  indexedKeys_ = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    Key& k = keys_[i];
    if (k.size == 0) continue;
    if (!hashed) k.hash = kHash(keyText(k));
    indexInsert(i);
  }
}

bool Collection::indexRoom() noexcept {
  if (2 * (indexedKeys_ + 1) <= slots_.size()) return true;
  indexAll(slots_.size());
  return !slots_.empty();
}

void Collection::Reserve(std::int32_t count) {
  if (count <= 0) return;
  // At least twice the room there was, so that callers that reserve a few
  // more items at a time still copy each item a bounded number of times.
  const std::size_t n = static_cast<std::size_t>(count);
  if (n > items_.capacity()) items_.reserve(std::max(n, 2 * items_.capacity()));
  if (!keys_.empty() && n > keys_.capacity()) keys_.reserve(std::max(n, 2 * keys_.capacity()));
  if (!slots_.empty() && 2 * n > slots_.size()) indexAll(std::max(n, slots_.size()));
}

void Collection::Add(Variant item, const std::string& key) {
  const std::size_t hash = key.empty() ? 0 : hashIfIndexed(key);
  if (find(key, hash) != kNone) raise(kDuplicateKey);
  // The index grows first, without the new key, which goes in last.
  const bool indexar = !slots_.empty() && !key.empty() && indexRoom();
  if (items_.capacity() == 0) items_.reserve(kReservaInicial);
  bool anadida = false;
  try {
    const Key k = newKey(key, hash);
    anadida = k.size != 0;
    if (!keys_.empty() || anadida) keys_.push_back(k);
    items_.push_back(std::move(item));
  } catch (...) {
    // Out of memory: the collection stays as it was.
    forgetNewKey(anadida ? key.size() : 0);
    throw;
  }
  if (indexar) {
    indexInsert(items_.size() - 1);
  } else if (slots_.empty() && !keys_.empty() && items_.size() > kSinIndice) {
    indexAll();
  }
}

void Collection::AddBefore(Variant item, std::int32_t before, const std::string& key) {
  const std::size_t position = static_cast<std::size_t>(checkedIndex(before)) - 1;
  const std::size_t hash = key.empty() ? 0 : hashIfIndexed(key);
  if (find(key, hash) != kNone) raise(kDuplicateKey);
  const bool indexar = !slots_.empty() && !key.empty() && indexRoom();
  bool anadida = false;
  try {
    const Key k = newKey(key, hash);
    anadida = k.size != 0;
    if (!keys_.empty() || anadida) {
      // The new key goes to the end first, where forgetNewKey finds it.
      keys_.push_back(k);
      std::rotate(keys_.begin() + static_cast<std::ptrdiff_t>(position), keys_.end() - 1, keys_.end());
    }
    try {
      items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    } catch (...) {
      if (keys_.size() > items_.size()) {
        std::rotate(keys_.begin() + static_cast<std::ptrdiff_t>(position),
                    keys_.begin() + static_cast<std::ptrdiff_t>(position) + 1, keys_.end());
      }
      throw;
    }
  } catch (...) {
    forgetNewKey(anadida ? key.size() : 0);
    throw;
  }
  if (!slots_.empty()) {
    indexShift(position, +1);
    if (indexar) indexInsert(position);
  } else if (!keys_.empty() && items_.size() > kSinIndice) {
    indexAll();
  }
}

std::int32_t Collection::checkedIndex(std::int32_t index) const {
  if (index < 1 || index > Count()) raise(kInvalidCall);
  return index;
}

const Variant& Collection::Item(std::int32_t index) const {
  return items_[static_cast<std::size_t>(checkedIndex(index)) - 1];
}

const Variant& Collection::Item(std::string_view key) const {
  const std::size_t position = find(key);
  if (position == kNone) raise(kInvalidCall);
  return items_[position];
}

const Variant& Collection::Item(const Variant& indexOrKey) const {
  if (const std::string* key = indexOrKey.get<std::string>()) return Item(*key);
  return Item(indexOrKey.toLong());
}

Variant& Collection::ItemRef(std::int32_t index) { return items_[static_cast<std::size_t>(checkedIndex(index)) - 1]; }

Variant& Collection::ItemRef(std::string_view key) {
  const std::size_t position = find(key);
  if (position == kNone) raise(kInvalidCall);
  return items_[position];
}

void Collection::Set(std::int32_t index, Variant item) { ItemRef(index) = std::move(item); }

void Collection::Set(std::string_view key, Variant item) { ItemRef(key) = std::move(item); }

void Collection::Remove(std::int32_t index) {
  const std::size_t position = static_cast<std::size_t>(checkedIndex(index)) - 1;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
  if (keys_.empty()) return;
  const std::size_t size = keys_[position].size;
  if (!slots_.empty() && size != 0) indexErase(position);
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
  if (!slots_.empty() && position < keys_.size()) indexShift(position + 1, -1);
  textInUse_ -= size;
  if (text_.size() > kTextoSinCompactar && 2 * textInUse_ < text_.size()) compactText();
}

void Collection::Remove(std::string_view key) {
  const std::size_t position = find(key);
  if (position == kNone) raise(kInvalidCall);
  Remove(static_cast<std::int32_t>(position + 1));
}

void Collection::Remove(const Variant& indexOrKey) {
  if (const std::string* key = indexOrKey.get<std::string>()) return Remove(*key);
  Remove(indexOrKey.toLong());
}

void Collection::Clear() {
  items_.clear();
  keys_.clear();
  text_.clear();
  textInUse_ = 0;
  slots_.clear();
  indexedKeys_ = 0;
}

void Collection::Assign(const Collection& other) {
  if (&other == this) return;
  // Copies first, so that a fault leaves this collection as it was.
  std::vector<Variant> items = other.items_;
  std::vector<Key> keys = other.keys_;
  std::string text = other.text_;
  std::vector<std::uint32_t> slots = other.slots_;
  items_.swap(items);
  keys_.swap(keys);
  text_.swap(text);
  slots_.swap(slots);
  textInUse_ = other.textInUse_;
  indexedKeys_ = other.indexedKeys_;
}

bool Collection::Exists(std::string_view key) const { return find(key) != kNone; }

std::int32_t Collection::IndexOf(std::string_view key) const {
  const std::size_t position = find(key);
  return position == kNone ? 0 : static_cast<std::int32_t>(position + 1);
}

std::string Collection::KeyAt(std::int32_t index) const {
  if (index < 1 || index > Count() || keys_.empty()) return std::string();
  return std::string(keyText(keys_[static_cast<std::size_t>(index) - 1]));
}

bool Collection::KeyIs(std::int32_t index, std::string_view key) const {
  if (index < 1 || index > Count() || key.empty() || keys_.empty()) return false;
  const Key& k = keys_[static_cast<std::size_t>(index) - 1];
  return k.size == key.size() && kIgual(keyText(k), key);
}

}  // namespace rt
