// What the application asks of the cloud itself, and what it is told when a device is not reached. Any
// thread may call; the questions block it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "quarvel/cloud.h"

namespace TQ_QUARVEL {

// Writes why the last connect by UUID failed, in the language that the record asks for.
void DescribeCloudFailure(VELTRA_DeviceInfo& info);

// Nothing unless the cloud tells it.
std::optional<std::string> QueryOutNetAddress(const std::string& uuid);

// 0 when the check ran, else -1.
int32_t CheckDevicesExist(VELTRA_DeviceList& devices, std::chrono::seconds wait,
                          VELTRA_PresenceCallback callback, VELTRA_USER user);

}  // namespace TQ_QUARVEL
