/*
 * Keeps JSON records by name and resolves a name such as "List.[1]" to an element of the stored
 * array. Set and Find both look up through Locate under the mutex, as its pointer leads into the
 * map; Find hands out a copy, so nothing refers to the map after unlocking.
 */
#include "support/config_store.h"

#include <charconv>
#include <stdexcept>

#include "support/packet.h"

namespace sim {
namespace {

// The stored record or array element that `name` means, or null.
template <typename Records>
auto Locate(Records& records, const std::string& name) -> decltype(&records.begin()->second) {
  if (const auto exact = records.find(name); exact != records.end()) return &exact->second;

  constexpr std::string_view kSuffixStart = ".[";
  const size_t suffix = name.rfind(kSuffixStart);
  if (suffix == std::string::npos) return nullptr;
  Json::ArrayIndex index = 0;
  const auto parsed = std::from_chars(&name[suffix] + kSuffixStart.size(), name.data() + name.size(), index);
  const auto all = records.find(name.substr(0, suffix));
  if (parsed.ec != std::errc() || all == records.end()) return nullptr;
  // The bound matters, since a non-const Json::Value grows when indexed past its end.
  return all->second.isArray() && index < all->second.size() ? &all->second[index] : nullptr;
}

}  // namespace

void ConfigStore::Set(const std::string& name, Json::Value record) {
  std::lock_guard lock(mutex_);
  // An index outside the array finds nothing, so the value is stored under the full name.
  Json::Value* stored = Locate(records_, name);
  (stored ? *stored : records_[name]) = std::move(record);
}

void ConfigStore::SetText(const std::string& name, std::string_view json) {
  Json::Value record = ParseJson(json);
  if (record.isNull()) throw std::invalid_argument("the record " + name + " is not JSON");
  Set(name, std::move(record));
}

std::optional<Json::Value> ConfigStore::Find(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const Json::Value* stored = Locate(records_, name);
  if (!stored) return std::nullopt;
  return *stored;
}

}  // namespace sim
