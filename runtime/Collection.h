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
#include <vector>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

namespace rt {

namespace detail {

// Hash and equality of keys without regard to letter case, with the letters
// of Windows-1252 folded as UCase folds them; no folded copy of a key is made.
struct QUARNEL_API KeyHashNoCase {
  std::size_t operator()(std::string_view key) const noexcept;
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
  // Room for `count` items in all, so that adding them allocates no more
  // (the room at least doubles when it grows).
  void Reserve(std::int32_t count);

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

  // The item at a 1-based position (fault 5 when out of range) or under a key
  // (fault 5 when missing). A Variant holding text is a key; one holding a
  // number is a position.
  const Variant& Item(std::int32_t index) const;
  const Variant& Item(std::string_view key) const;
  const Variant& Item(const Variant& indexOrKey) const;
  const Variant& Item(const std::string& key) const { return Item(std::string_view(key)); }
  const Variant& Item(const char* key) const { return Item(std::string_view(key)); }
  Variant& ItemRef(std::int32_t index);
  Variant& ItemRef(std::string_view key);
  Variant& ItemRef(const std::string& key) { return ItemRef(std::string_view(key)); }
  Variant& ItemRef(const char* key) { return ItemRef(std::string_view(key)); }

  // Replaces the value of an existing item (keeps its key and position).
  void Set(std::int32_t index, Variant item);
  void Set(std::string_view key, Variant item);
  void Set(const std::string& key, Variant item) { Set(std::string_view(key), std::move(item)); }
  void Set(const char* key, Variant item) { Set(std::string_view(key), std::move(item)); }

  void Remove(std::int32_t index);
  void Remove(std::string_view key);
  void Remove(const Variant& indexOrKey);
  void Remove(const std::string& key) { Remove(std::string_view(key)); }
  void Remove(const char* key) { Remove(std::string_view(key)); }
  void Clear();
  // Makes this collection a copy of another: the same items (an object
  // shared, as a copy of its reference is) under the same keys. Faster than
  // adding them one by one to an empty collection, for a collection made
  // many times alike.
  void Assign(const Collection& other);

  bool Exists(std::string_view key) const;
  // 1-based position of a key, 0 when missing.
  std::int32_t IndexOf(std::string_view key) const;
  // The key of the item at a position ("" for none or out of range).
  std::string KeyAt(std::int32_t index) const;
  // Whether the item at a position has that key, in any letter case (false
  // out of range): a caller that knows where an item should be checks that
  // it is there without a look-up.
  bool KeyIs(std::int32_t index, std::string_view key) const;

  // Iteration over the items in order.
  std::vector<Variant>::const_iterator begin() const { return items_.begin(); }
  std::vector<Variant>::const_iterator end() const { return items_.end(); }

 private:
  // Where a key's bytes are in text_; size 0 for no key.
  struct Key {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    std::size_t hash = 0;  // KeyHashNoCase of the key, kept while indexed
  };

  std::int32_t checkedIndex(std::int32_t index) const;
  // 0-based position of a key; kNone when missing or empty. `hash` is the
  // key's hash when the collection is indexed.
  std::size_t find(std::string_view key, std::size_t hash) const;
  std::size_t find(std::string_view key) const;
  std::size_t hashIfIndexed(std::string_view key) const;
  // Builds the index of every key, in a table of at least `room` keys;
  // without memory for it the collection stays unindexed (and correct).
  void indexAll(std::size_t room = 0) noexcept;
  // Puts position `position` into the index (which has room for it).
  void indexInsert(std::size_t position) noexcept;
  // Takes the key at `position` out of the index.
  void indexErase(std::size_t position) noexcept;
  // Moves every indexed position at or after `from` by `by` (+1 or -1).
  void indexShift(std::size_t from, int by) noexcept;
  // Makes room in the index for one more key; false when there is no memory
  // for it (the index is then dropped).
  bool indexRoom() noexcept;

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::string_view keyText(const Key& k) const { return std::string_view(text_.data() + k.start, k.size); }
  // The key for an item about to be added (its bytes appended to text_);
  // keys_ takes one entry for each item first, should it have none yet.
  Key newKey(std::string_view key, std::size_t hash);
  // Undoes what newKey and the push of its key did, after a fault that
  // leaves the item out; `size` is the key's size (0 when none was added).
  void forgetNewKey(std::size_t size) noexcept;
  // Drops the bytes of removed keys from text_ once they are most of it.
  void compactText() noexcept;

  std::vector<Variant> items_;
  // One for each item, or none at all while no item has a key.
  std::vector<Key> keys_;
  // The bytes of every key, one after the other (most collections hold few
  // short keys, which stay inside the string itself), and how many of them
  // belong to keys still in the collection.
  std::string text_;
  std::size_t textInUse_ = 0;
  // Open addressing with linear probing: each slot holds a 0-based position
  // plus one, 0 for a free slot; the table is a power of two at most half
  // full. Empty while not indexed (few items, or no memory for it).
  std::vector<std::uint32_t> slots_;
  std::size_t indexedKeys_ = 0;
};

using CollectionRef = std::shared_ptr<Collection>;

}  // namespace rt
