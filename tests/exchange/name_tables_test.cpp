#include "exchange/name_tables.h"

#include <gtest/gtest.h>

namespace TQ_QUARVEL {
namespace {

TEST(NameTables, GoByIdAndNotByPosition) {
  EXPECT_EQ(GetConfigName(201), "fVideo.WheelFunction");
  EXPECT_EQ(GetOperationName(Operation::kVersionReq), "OPVersionReq");
  EXPECT_EQ(GetOperationId("OPStartUpgradeReq"), 41);
  EXPECT_EQ(GetAlarmEventName(3), "ManualAlarm");
  EXPECT_EQ(GetLogKindName(32), "SaveSystemState");
  EXPECT_EQ(GetLogTypeOfKind("LogIn"), 6);
  EXPECT_EQ(GetDebugKindId("DebugShell"), 1);
}

TEST(NameTables, HaveAFixedAnswerForAMiss) {
  EXPECT_EQ(GetConfigName(-1), "NULL");
  EXPECT_EQ(GetConfigId("record"), -1);
  EXPECT_EQ(GetLogTypeName(8), "NULL");
  EXPECT_EQ(GetLogKindName(31), "");
  EXPECT_EQ(GetLogTypeOfKind("Nothing"), 0);
}

TEST(NameTables, NameEveryConfigurationOnce) {
  std::vector<int32_t> unnamed;
  for (int32_t id = 0; id <= 242; ++id) {
    if (GetConfigId(GetConfigName(id)) != id) unnamed.push_back(id);
  }
  EXPECT_EQ(unnamed, (std::vector<int32_t>{20, 55, 191, 198, 199, 242}));
}

}  // namespace
}  // namespace TQ_QUARVEL
