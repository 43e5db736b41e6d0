#include "numbered_cases.h"

namespace e2e {
namespace {

std::vector<CommandCase> Cases() {
  return {
      {.command = 124,
       .name = "Storage.StoragePosition",
       .size = 4,
       .option = false,
       .json = R"({"SATA": true, "USB": false, "SD": true, "DVD": false})",
       .check = Holds(0, {1, 0, 1, 0})},
      Numbered({.command = 238,
                .name = "NAS",
                .size = 3172,
                .option = false,
                .json = R"({"count": "0x00000002", "nasInfo": )" +
                        ArrayJson(8, R"({"mountSrc": "source#", "fsType": "nfs#",
         "mountOn": "/mnt/#", "username": "user#", "password": "word#", "DirType": $})") +
                        "}",
                .check =
                    [](const void* record) {
                      Holds(4, {'s'})(record);
                      Holds(260, {'n'})(record);
                      Holds(268, {'/'})(record);
                      Holds(332, {'u'})(record);
                      Holds(364, {'w'})(record);
                    }}),
  };
}

QUARVEL_COMMAND_CASES(Storage, Cases)

}  // namespace
}  // namespace e2e
