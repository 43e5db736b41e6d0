#include "command_cases.h"

namespace e2e {
namespace {

std::vector<CommandCase> Cases() {
  return {
      {.command = 105,
       .name = "Car.InputExchange",
       .size = 320,
       .json =
           ArrayJson(16, R"({"StatusType": 1#, "Exist": false, "Enable": true, "InputType": 2#, "Addr": 3#,
                                 "SensorType": 4#})"),
       .check = Words({{0, {11, 0x100, 21, 31, 41, 12}}})},
      {.command = 106,
       .name = "Car.DelayTime",
       .size = 12,
       .json = R"({"StartDelayEnable": false, "CloseDelayEnable": true, "TimeStartDelay": 5,
                   "TimeCloseDelay": 9})",
       .check = Words({{0, {0x100, 5, 9}}})},
      {.command = 111,
       .name = "Car.GPSTiming",
       .size = 12,
       .json = R"({"Enable": true, "TimeChange": -8, "UpdatePeriod": 10})",
       .check = Words({{0, {1, -8, 10}}})},
      {.command = 156,
       .name = "Car.BootType",
       .size = 172,
       .option = false,
       .json = R"({"BootType": 2, "SparkWortConfig": {"BootDelayMinute": 3, "ShutDelayMinute": 4},
         "TimingWorkConfig": {"WorkSection1": "1 06:07:08-09:10:11", "WorkSection2": "0 13:00:00-24:00:00"}})",
       .check = Words({{0, {2, 3, 4}}, {36, {1, 6, 7, 8, 9, 10, 11, 0, 13}}})},
  };
}

QUARVEL_COMMAND_CASES(Vehicle, Cases)

}  // namespace
}  // namespace e2e
