#include "runtime/Collection.h"

#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace rt {

namespace {
std::string fold(const std::string& key) { return UCase(key); }
}  // namespace

void Collection::Add(Variant item, const std::string& key) {
  if (!key.empty()) {
    const std::string folded = fold(key);
    if (index_.count(folded)) raise(kDuplicateKey);
    index_.emplace(folded, items_.size());
  }
  items_.push_back(std::move(item));
  keys_.push_back(key);
}

void Collection::AddBefore(Variant item, std::int32_t before, const std::string& key) {
  const std::size_t position = static_cast<std::size_t>(checkedIndex(before)) - 1;
  if (!key.empty() && index_.count(fold(key))) raise(kDuplicateKey);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(position), key);
  reindexFrom(position);
}

std::int32_t Collection::checkedIndex(std::int32_t index) const {
  if (index < 1 || index > Count()) raise(kInvalidCall);
  return index;
}

const Variant& Collection::Item(std::int32_t index) const {
  return items_[static_cast<std::size_t>(checkedIndex(index)) - 1];
}

const Variant& Collection::Item(const std::string& key) const {
  const auto found = index_.find(fold(key));
  if (found == index_.end()) raise(kInvalidCall);
  return items_[found->second];
}

const Variant& Collection::Item(const Variant& indexOrKey) const {
  if (const std::string* key = indexOrKey.get<std::string>()) return Item(*key);
  return Item(indexOrKey.toLong());
}

Variant& Collection::ItemRef(std::int32_t index) {
  return items_[static_cast<std::size_t>(checkedIndex(index)) - 1];
}

Variant& Collection::ItemRef(const std::string& key) {
  const auto found = index_.find(fold(key));
  if (found == index_.end()) raise(kInvalidCall);
  return items_[found->second];
}

void Collection::Set(std::int32_t index, Variant item) { ItemRef(index) = std::move(item); }

void Collection::Set(const std::string& key, Variant item) { ItemRef(key) = std::move(item); }

void Collection::Remove(std::int32_t index) {
  const std::size_t position = static_cast<std::size_t>(checkedIndex(index)) - 1;
  if (!keys_[position].empty()) index_.erase(fold(keys_[position]));
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
  reindexFrom(position);
}

void Collection::Remove(const std::string& key) {
  const auto found = index_.find(fold(key));
  if (found == index_.end()) raise(kInvalidCall);
  Remove(static_cast<std::int32_t>(found->second + 1));
}

void Collection::Remove(const Variant& indexOrKey) {
  if (const std::string* key = indexOrKey.get<std::string>()) return Remove(*key);
  Remove(indexOrKey.toLong());
}

void Collection::Clear() {
  items_.clear();
  keys_.clear();
  index_.clear();
}

bool Collection::Exists(const std::string& key) const {
  return !key.empty() && index_.count(fold(key)) != 0;
}

std::int32_t Collection::IndexOf(const std::string& key) const {
  if (key.empty()) return 0;
  const auto found = index_.find(fold(key));
  return found == index_.end() ? 0 : static_cast<std::int32_t>(found->second + 1);
}

std::string Collection::KeyAt(std::int32_t index) const {
  if (index < 1 || index > Count()) return std::string();
  return keys_[static_cast<std::size_t>(index) - 1];
}

void Collection::reindexFrom(std::size_t position) {
  for (std::size_t i = position; i < keys_.size(); ++i) {
    if (!keys_[i].empty()) index_[fold(keys_[i])] = i;
  }
}

}  // namespace rt
