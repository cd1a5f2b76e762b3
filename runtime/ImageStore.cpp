/*
 * Shares compressed images between libraries through one map guarded by one mutex. Paths are
 * compared byte for byte, so storing, finding and forgetting must use the same spelling.
 */
#include "runtime/ImageStore.h"

#include <mutex>
#include <unordered_map>

namespace rt {
namespace {

struct Store {
  std::mutex lock;
  std::unordered_map<std::string, std::shared_ptr<const OneBitImage>> images;
};

Store& TheStore() {
  static Store* store = new Store;  // never destroyed: libraries may use it while the process ends
  return *store;
}

}  // namespace

void StoreImage(const std::string& path, std::shared_ptr<const OneBitImage> image) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.images[path] = std::move(image);
}

std::shared_ptr<const OneBitImage> FindImage(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.images.find(path);
  // The caller gets its own share of the image, which stays valid if the path is later replaced or
  // forgotten.
  return it == s.images.end() ? nullptr : it->second;
}

void ForgetImage(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.images.erase(path);
}

}  // namespace rt
