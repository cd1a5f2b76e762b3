// The plain ordered collection: items are Variants, addressed by a 1-based
// position or by an optional text key, unique without regard to letter case.
// Lookup by key is a hash look-up, not a search, once a collection holds
// more than a few items; below that a search of its few keys is cheaper than
// keeping an index.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

namespace rt {

namespace detail {

// Hash and equality of keys without regard to letter case, with the letters
// of Windows-1252 folded as UCase folds them; no folded copy of a key is made.
// The hash is not declared noexcept on purpose: the standard library then
// keeps each key's hash in the index, so that growing the index or passing
// over a colliding key does not fold the key again.
struct QUARNEL_API KeyHashNoCase {
  std::size_t operator()(std::string_view key) const;
};
struct QUARNEL_API KeyEqualNoCase {
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

}  // namespace detail

class QUARNEL_API Collection : public Object {
 public:
  static std::shared_ptr<Collection> create() { return std::make_shared<Collection>(); }

  // Appends an item; an empty key means no key. A key already in use (any
  // letter case) is fault 457 and nothing is added.
  void Add(Variant item, const std::string& key = std::string());
  // Inserts before the item at `before` (1-based); fault 5 when out of range.
  void AddBefore(Variant item, std::int32_t before, const std::string& key = std::string());

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

  // The item at a 1-based position (fault 5 when out of range) or under a key
  // (fault 5 when missing). A Variant holding text is a key; one holding a
  // number is a position.
  const Variant& Item(std::int32_t index) const;
  const Variant& Item(const std::string& key) const;
  const Variant& Item(const Variant& indexOrKey) const;
  const Variant& Item(const char* key) const { return Item(std::string(key)); }
  Variant& ItemRef(std::int32_t index);
  Variant& ItemRef(const std::string& key);
  Variant& ItemRef(const char* key) { return ItemRef(std::string(key)); }

  // Replaces the value of an existing item (keeps its key and position).
  void Set(std::int32_t index, Variant item);
  void Set(const std::string& key, Variant item);
  void Set(const char* key, Variant item) { Set(std::string(key), std::move(item)); }

  void Remove(std::int32_t index);
  void Remove(const std::string& key);
  void Remove(const Variant& indexOrKey);
  void Remove(const char* key) { Remove(std::string(key)); }
  void Clear();

  bool Exists(const std::string& key) const;
  // 1-based position of a key, 0 when missing.
  std::int32_t IndexOf(const std::string& key) const;
  // The key of the item at a position ("" for none or out of range).
  std::string KeyAt(std::int32_t index) const;

  // Iteration over the items in order.
  std::vector<Variant>::const_iterator begin() const { return items_.begin(); }
  std::vector<Variant>::const_iterator end() const { return items_.end(); }

 private:
  std::int32_t checkedIndex(std::int32_t index) const;
  // 0-based position of a key; kNone when missing or empty.
  std::size_t find(const std::string& key) const;
  // Builds the index of every key; without memory for it the collection
  // stays unindexed (and correct).
  void indexAll() noexcept;
  void reindexFrom(std::size_t position);

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::vector<Variant> items_;
  std::vector<std::string> keys_;  // "" for no key
  // key (as first added) -> 0-based position, found in any letter case
  // (kept only while indexed_; with few items the keys are searched instead)
  std::unordered_map<std::string, std::size_t, detail::KeyHashNoCase, detail::KeyEqualNoCase> index_;
  bool indexed_ = false;
};

using CollectionRef = std::shared_ptr<Collection>;

}  // namespace rt
