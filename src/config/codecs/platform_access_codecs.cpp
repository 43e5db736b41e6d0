#include <cstddef>

#include "config/codecs/family.h"
#include "quarvel/config/platform_access.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_NetDASConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeFittedText(json["ServerAddr"], record.serverAddr);
  Exchange(json["Port"], record.port);
  ExchangeFittedText(json["UserName"], record.userName);
  Exchange(json["Password"], record.password);
  ExchangeFittedText(json["DeviceID"], record.deviceId);
}

static void Exchange(CFieldExchanger json, VELTRA_NetLocalSdkPlatformConfig& record) {
  Exchange(json["Enable"], record.enable);
  Exchange(json["ISP"], record.isp);
  ExchangeFittedText(json["ServerName"], record.serverName);
  ExchangeFittedText(json["ID"], record.id);
  ExchangeFittedText(json["UserName"], record.userName);
  ExchangeFittedText(json["Password"], record.password);
  ExchangeHexWord(json["Address"], record.address);
  Exchange(json["port"], record.port);
}

static void Exchange(CFieldExchanger json, VELTRA_NetGodEyeConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeFittedText(json["MainServerName"], record.mainServerName);
  Exchange(json["MainPort"], record.mainPort);
  ExchangeFittedText(json["ExServerName"], record.exServerName);
  Exchange(json["ExPort"], record.exPort);
}

static void Exchange(CFieldExchanger json, VELTRA_NetC7PlatformConfig& record) {
  ExchangeFittedText(json["ServerAddr"], record.serverAddr);
  Exchange(json["ServerPort"], record.serverPort);
  ExchangeFittedText(json["PUID"], record.puid);
  Exchange(json["Password"], record.password);
  Exchange(json["Status"], record.status);
}

static void Exchange(CFieldExchanger json, VELTRA_NetKeyboardConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["TransProtocol"], record.transProtocol);
  Exchange(json["ListenPort"], record.listenPort);
  Exchange(json["ParserProtocol"], record.parserProtocol);
  Exchange(json["deviceAddr"], record.deviceAddr);
}

static void Exchange(CFieldExchanger json, VELTRA_NetSPVMNConfig& record, const CommandCall& call) {
  ExchangeBool(json["bCsEnable"], record.csEnable);
  Exchange(json["szCsIP"], record.csIp);
  Exchange(json["sCsPort"], record.csPort);
  Exchange(json["sUdpPort"], record.udpPort);
  Exchange(json["szServerNo"], record.serverNo);
  Exchange(json["szServerDn"], record.serverDn);
  Exchange(json["szDeviceNO"], record.deviceNo);
  Exchange(json["szConnPass"], record.connPass);
  Exchange(json["iHsIntervalTime"], record.hsIntervalTime);
  Exchange(json["iRsAgedTime"], record.rsAgedTime);
  // Without channels the four arrays are left out, not null.
  for (size_t i = 0; i < call.Elements(Count::kChannels, VELTRA_MAX_CHANNELS); ++i) {
    Exchange(json["Camreaid"][i], record.cameraId[i]);
    Exchange(json["CamreaLevel"][i], record.cameraLevel[i]);
    Exchange(json["Alarmid"][i], record.alarmId[i]);
    Exchange(json["AlarmLevel"][i], record.alarmLevel[i]);
  }
  ExchangeHexWord(json["uiAlarmStateGpinEnable"], record.alarmStateGpinEnable);
  ExchangeHexWord(json["uiAlarmStateLoseEnable"], record.alarmStateLoseEnable);
  ExchangeHexWord(json["uiAlarmStateMotionEnable"], record.alarmStateMotionEnable);
  ExchangeHexWord(json["uiAlarmStateBlindEnable"], record.alarmStateBlindEnable);
  ExchangeHexWord(json["uiAlarmStatePerformanceEnable"], record.alarmStatePerformanceEnable);
  ExchangeHexWord(json["uiAlarmStateConnectEnable"], record.alarmStateConnectEnable);
}

static void Exchange(CFieldExchanger json, VELTRA_SIP_NET_IP_CONFIG& record) {
  Exchange(json["SIPDevIP"], record.sipDevIp);
}

static void Exchange(CFieldExchanger json, VELTRA_NetPMSConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["ServName"], record.servName);
  Exchange(json["Port"], record.port);
  Exchange(json["BoxID"], record.boxId);
}

static void Exchange(CFieldExchanger json, VELTRA_NetKaCongConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["ServerName"], record.serverName);
  Exchange(json["Port"], record.port);
  Exchange(json["Username"], record.userName);
  Exchange(json["Password"], record.password);
}

static void Exchange(CFieldExchanger json, VELTRA_NetKQHeartBeatConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["Interval"], record.interval);
  ExchangeFittedText(json["ServerName"], record.serverName);
  Exchange(json["Port"], record.port);
  ExchangeFittedText(json["Username"], record.userName);
  Exchange(json["Password"], record.password);
}

static void Exchange(CFieldExchanger json, VELTRA_NetMonitorPlatformConfig& record) {
  Exchange(json["Enable"], record.enable);
  ExchangeFittedText(json["ServerName"], record.serverName);
  Exchange(json["Port"], record.port);
  Exchange(json["AgentId"], record.agentId);
  Exchange(json["Type"], record.type);
}

static void Exchange(CFieldExchanger json, VELTRA_NetP2PPlatformConfig& record) {
  Exchange(json["Enable"], record.enable);
  Exchange(json["Port"], record.port);
  ExchangeFittedText(json["ServerName"], record.serverName);
  Exchange(json["ID"], record.id);
  Exchange(json["Username"], record.userName);
  Exchange(json["Password"], record.password);
}

static void Exchange(CFieldExchanger json, VELTRA_registersercfg& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["ServerAddr"], record.serverAddr);
  Exchange(json["Port"], record.port);
  Exchange(json["FactoryCode"], record.factoryCode);
  Exchange(json["UserName"], record.userName);
  Exchange(json["Password"], record.password);
  Exchange(json["Puid"], record.puid);
  Exchange(json["Mainid"], record.mainId);
  Exchange(json["TaskID"], record.taskId);
  Exchange(json["TaskName"], record.taskName);
  Exchange(json["MainRecordPath"], record.mainRecordPath);
  Exchange(json["BakRecordPath"], record.bakRecordPath);
  Exchange(json["FileMode"], record.fileMode);
  Exchange(json["FileLength"], record.fileLength);
  Exchange(json["VideoTransMode"], record.videoTransMode);
}

static void Exchange(CFieldExchanger json, VELTRA_NetTransCommData& record) {
  ExchangeBool(json["bEnable"], record.enable);
  Exchange(json["SerialType"], record.serialType);
  Exchange(json["ServerType"], record.serverType);
  Exchange(json["ServerAddr"], record.serverAddr);
  Exchange(json["ServerPort"], record.serverPort);
}

static void Exchange(CFieldExchanger json, VELTRA_NetinfoNetTransComm& record) {
  Exchange(json["LastReportTime"], record.lastReportTime);
  Exchange(json["KeyPadNu"], record.keyPadNu);
  Exchange(json["ConnStatus"], record.connStatus);
  Exchange(json["ReportTime"], record.reportTime);
}

static void Exchange(CFieldExchanger json, VELTRA_NetUseProgram& record) {
  ExchangeBool(json["bEnable"], record.enable);
  Exchange(json["UserName"], record.userName);
  Exchange(json["Password"], record.password);
  Exchange(json["Port"], record.port);
  Exchange(json["ServerAddr"], record.serverAddr);
  Exchange(json["Describe"], record.describe);
}

static void Exchange(CFieldExchanger json, VELTRA_PortService& record) {
  Exchange(json["Enable"], record.enable);
  Exchange(json["Port"], record.port);
}

static void Exchange(CFieldExchanger json, VELTRA_DataLinkConfig& record) {
  Exchange(json["Enable"], record.enable);
  Exchange(json["NIP2Enable"], record.nip2Enable);
}

static void Exchange(CFieldExchanger json, VELTRA_VarstenSpecialInfo& record) {
  Exchange(json["TCPPort"], record.tcpPort);
  Exchange(json["CloudEnable"], record.cloudEnable);
  Exchange(json["searchPort"], record.searchPort);
  Exchange(json["qzMinPort"], record.qzMinPort);
  Exchange(json["qzMaxPort"], record.qzMaxPort);
}

void AddPlatformAccessRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_DAS, VELTRA_NetDASConfig).Config("NetWork.DAS"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_LOCAL_SDK, VELTRA_NetLocalSdkPlatformConfig)
                .Config("NetWork.LocalSdkPlatform"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_GOD_EYE, VELTRA_NetGodEyeConfig).Config("NetWork.GodEye"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_C7, VELTRA_NetC7PlatformConfig).Config("NetWork.C7Platform"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_KEYBOARD, VELTRA_NetKeyboardConfig).Config("NetWork.NetKeyboard"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_SPVMN, VELTRA_NetSPVMNConfig).Config("NetWork.SPVMN").NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_PLATFORM_SPVSIP, VELTRA_SIP_NET_IP_CONFIG).Config("NetWork.SPVSIP").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_PMS, VELTRA_NetPMSConfig).Config("NetWork.PMS"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_KA_CONG, VELTRA_NetKaCongConfig).Config("NetWork.KaCong"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_KQ_HEARTBEAT, VELTRA_NetKQHeartBeatConfig)
                .Config("NetWork.KQHeartBeat"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_MONITOR, VELTRA_NetMonitorPlatformConfig)
                .Config("NetWork.MonitorPlatfrom"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_BJLTHY, VELTRA_NetMonitorPlatformConfig)
                .Config("NetWork.BjlthyCfg")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_ANJU_P2P, VELTRA_NetP2PPlatformConfig).Config("NetWork.AnjuP2P"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_TUTK, VELTRA_NetP2PPlatformConfig)
                .Config("NetWork.TUTKIOTC")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_BW_ENV, VELTRA_NetP2PPlatformConfig)
                .Config("NetWork.BWenv")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_GLOBAL_EYES, VELTRA_registersercfg)
                .Config("NetWork.GlobalEyes")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_TRANS_COMM_DATA, VELTRA_NetTransCommData)
                .Config("NetWork.TranCommData")
                .Returns(offsetof(VELTRA_NetTransCommData, reserved))
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_INFO_TRANS_COMM, VELTRA_NetinfoNetTransComm)
                .Config("NetWork.NetinfoTranComm")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_USER_PROGRAM, VELTRA_NetUseProgram)
                .Config("NetWork.UserProgram")
                .Returns(offsetof(VELTRA_NetUseProgram, reserved))
                .NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_NET_PARKING_PORT, VELTRA_PortService).Config("NetWork.ParkingPort").NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_NET_DATA_LINK, VELTRA_DataLinkConfig).Config("NetWork.DataLink").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_VARSTEN, VELTRA_VarstenSpecialInfo)
                .Config("NetWork.VarstenSpecialInfo")
                .NoOption());
}

}  // namespace TQ_QUARVEL
