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

}  // namespace

namespace detail {

std::size_t KeyHashNoCase::operator()(std::string_view key) const {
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
// Collections of up to this many items search their keys instead of keeping
// an index: most collections are small (a row: a value and its code), and an
// index costs an allocation per key.
constexpr std::size_t kSinIndice = 8;
}  // namespace

std::size_t Collection::find(const std::string& key) const {
  if (key.empty()) return kNone;
  if (indexed_) {
    const auto found = index_.find(key);
    return found == index_.end() ? kNone : found->second;
  }
  const detail::KeyEqualNoCase equal;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (equal(keys_[i], key)) return i;  // an empty key (none) never matches
  }
  return kNone;
}

void Collection::indexAll() noexcept {
  try {
    decltype(index_) index;
    index.reserve(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (!keys_[i].empty()) index.emplace(keys_[i], i);
    }
    index_ = std::move(index);
    indexed_ = true;
  } catch (const std::bad_alloc&) {
    // No memory for the index: the keys are still searched, only slower.
  }
}

void Collection::Add(Variant item, const std::string& key) {
  if (find(key) != kNone) raise(kDuplicateKey);
  keys_.push_back(key);
  try {
    if (indexed_ && !key.empty()) index_.emplace(key, keys_.size() - 1);
    items_.push_back(std::move(item));
  } catch (...) {
    // Out of memory: the collection stays as it was.
    if (indexed_ && !key.empty()) index_.erase(key);
    keys_.pop_back();
    throw;
  }
  if (!indexed_ && items_.size() > kSinIndice) indexAll();
}

void Collection::AddBefore(Variant item, std::int32_t before, const std::string& key) {
  const std::size_t position = static_cast<std::size_t>(checkedIndex(before)) - 1;
  if (find(key) != kNone) raise(kDuplicateKey);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(position), key);
  if (indexed_) {
    reindexFrom(position);
  } else if (items_.size() > kSinIndice) {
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

const Variant& Collection::Item(const std::string& key) const {
  const std::size_t position = find(key);
  if (position == kNone) raise(kInvalidCall);
  return items_[position];
}

const Variant& Collection::Item(const Variant& indexOrKey) const {
  if (const std::string* key = indexOrKey.get<std::string>()) return Item(*key);
  return Item(indexOrKey.toLong());
}

Variant& Collection::ItemRef(std::int32_t index) { return items_[static_cast<std::size_t>(checkedIndex(index)) - 1]; }

Variant& Collection::ItemRef(const std::string& key) {
  const std::size_t position = find(key);
  if (position == kNone) raise(kInvalidCall);
  return items_[position];
}

void Collection::Set(std::int32_t index, Variant item) { ItemRef(index) = std::move(item); }

void Collection::Set(const std::string& key, Variant item) { ItemRef(key) = std::move(item); }

void Collection::Remove(std::int32_t index) {
  const std::size_t position = static_cast<std::size_t>(checkedIndex(index)) - 1;
  if (indexed_ && !keys_[position].empty()) index_.erase(keys_[position]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
  if (indexed_) reindexFrom(position);
}

void Collection::Remove(const std::string& key) {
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
  index_.clear();
  indexed_ = false;
}

bool Collection::Exists(const std::string& key) const { return find(key) != kNone; }

std::int32_t Collection::IndexOf(const std::string& key) const {
  const std::size_t position = find(key);
  return position == kNone ? 0 : static_cast<std::int32_t>(position + 1);
}

std::string Collection::KeyAt(std::int32_t index) const {
  if (index < 1 || index > Count()) return std::string();
  return keys_[static_cast<std::size_t>(index) - 1];
}

void Collection::reindexFrom(std::size_t position) {
  for (std::size_t i = position; i < keys_.size(); ++i) {
    if (!keys_[i].empty()) index_[keys_[i]] = i;
  }
}

}  // namespace rt
