// Commands to a device, and their codecs. An action outside its enumeration is sent as the last one, which
// may be the most destructive: check what the application gives. Any thread may use them.
#pragma once

#include <string>

#include "exchange/codec.h"
#include "quarvel/control.h"
#include "quarvel/serial.h"

namespace TQ_QUARVEL {

using NetKeyBoardData = VELTRA_NetKeyBoardData;
using StorageDeviceControl = VELTRA_StorageDeviceControl;
using DefaultConfigRequest = VELTRA_DefaultConfigRequest;
using SplitControl = VELTRA_SplitControl;
using MusicPlay = VELTRA_MusicPlay;
using MusicFileList = VELTRA_MusicFileList;
using Consumer433DevCmd = VELTRA_Consumer433DevCmd;

enum class MachineAction : int32_t { kReboot = 0, kShutDown = 1 };

enum class LogAction : int32_t { kRemoveAll = 0, kLogOn = 1, kLogOff = 2 };

enum class TransCommAction : int32_t { kStart = 0, kStop = 1 };

struct MachineControl {
  MachineAction action = MachineAction::kReboot;
};

struct LogControl {
  LogAction action = LogAction::kRemoveAll;
};

struct NetFileControl {
  int32_t action = 0;  // VELTRA_FileControlAction
  std::string path;
};

struct TransparentComm {
  int32_t commName = 0;  // VELTRA_SerialType
  TransCommAction action = TransCommAction::kStart;
};

struct UpLoadData {
  int32_t upLoadDataType = 0;
};

void Exchange(CFieldExchanger json, MachineControl& record);
void Exchange(CFieldExchanger json, LogControl& record);
void Exchange(CFieldExchanger json, DefaultConfigRequest& record);
void Exchange(CFieldExchanger json, StorageDeviceControl& record);
void Exchange(CFieldExchanger json, NetFileControl& record);
void Exchange(CFieldExchanger json, NetKeyBoardData& record);
void Exchange(CFieldExchanger json, SplitControl& record);
void Exchange(CFieldExchanger json, TransparentComm& record);
void Exchange(CFieldExchanger json, UpLoadData& record);
void Exchange(CFieldExchanger json, MusicPlay& record);
void Exchange(CFieldExchanger json, MusicFileList& record);
void Exchange(CFieldExchanger json, Consumer433DevCmd& record);

}  // namespace TQ_QUARVEL
