// The records that a simulated recorder holds, by name. Any thread may call it.
#pragma once

#include <json/value.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// A name with a channel suffix, "AVEnc.Encode.[2]", means that element where the bare name holds an array.
class ConfigStore {
 public:
  void Set(const std::string& name, Json::Value record);
  // Throws when `json` is not JSON.
  void SetText(const std::string& name, std::string_view json);
  std::optional<Json::Value> Find(const std::string& name) const;
  // Null when there is none.
  Json::Value Get(const std::string& name) const { return Find(name).value_or(Json::Value()); }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Json::Value> records_;
};

}  // namespace sim
