#include <sstream>

#include "numbered_cases.h"

namespace e2e {
namespace {

// Groups and flags in the order of the record.
constexpr std::pair<const char*, const char*> kGroups[] = {
    {"EncodeFunction",
     "DoubleStream CombineStream SnapStream WaterMark IFrameRange LowBitRate SmartH264 IntelligentEncode"},
    {"AlarmFunction",
     "MotionDetect BlindDetect LossDetect AlarmConfig NetAlarm NetIpConflict NetAbort StorageNotExist "
     "StorageLowSpace StorageFailure VideoAnalyze NetAbortExtend IPCAlarm Consumer433Alarm "
     "ConsumerRemote SerialAlarm NewVideoAnalyze PIRAlarm BlurCheck 433Alarm"},
    {"NetServerFunction",
     "NetIPFilter NetDHCP NetDDNS NetEmail NetMutliCast NetNTP NetPPPoE NetDNS NetARSP Net3G NetMobile "
     "NetUPNP NetFTP NetWifi NetAlarmCenter NetPlatMega NetPlatXingWang NetPlatShiSou NetPlatLintora "
     "NetRTSP NetPhoneShortMsg NetPhoneMultimediaMsg NetDAS NetLocalSdkPlatform NetGodEyeAlarm NetNat "
     "NetVPN NetKeyboard NetSPVMN NetPMS NetKaiCong MACProtocol KQHeartBeat MonitorPlatform NetAnJuP2P "
     "NetTUTKIOTC NetBaiduCloud NetMobileWatch NetBjlThy NetOpenVPN NATProtocol PlatFormGBeyes "
     "NetGlobalEyes NetDataLink NetWifiMode NetIPv6 NetPMSV2 Net4G NetSPVMNSIP RTMP IPAdaptive "
     "OnvifPwdCheckout"},
    {"PreviewFunction", "Tour GUISet"},
    {"CommFunction", "CommRS485 CommRS232"},
    {"InputMethod", "NoSupportChinese"},
    {"TipShow", "NoBeepTipShow NoFTPTipShow NoEmailTipShow NoDiskManagerButtonShow"},
    {"MobileDVR", "StatusExchange DelaySet CarPlateSet GpsTiming DVRBootType"},
    {"OtherFunction",
     "DownLoadPause USBsupportRecord SDsupportRecord SupportOnvifClient SupportNetLocalSearch "
     "SupportMaxPlayback SupportNVR SupportC7Platform SupportMailTest SupportOSDInfo HideDigital "
     "NotSupportAH NotSupportAV SupportBT NotSupportTalk AlterDigitalName SupportShowConnectStatus "
     "SupportPlayBackExactSeek TitleAndStateUpload NOHDDRECORD MusicFilePlay SupportSetDigIP "
     "SupportShowProductType SupportCamareStyle Supportonviftitle SupportDimenCode SupportStorageNAS "
     "ShowFalseCheckTime SupportTimeZone ShowAlarmLevelRegion SupportPOS HddLowSpaceUseMB "
     "SupportCustomOemInfo SupportDigitalEncode SupportResumePtzState SupportSnapCfg "
     "SupportAbnormitySendMail SupportDigitalPre SupportWriteLog SuppportChangeOnvifPort "
     "SupportCommDataUpload SupportTextPassword SupportCloudUpgrade SupportUserProgram "
     "SupportModifyFrontcfg SupportFTPTest SupportPtzIdleState SupportImpRecord SupportCameraMotorCtrl "
     "SupportEncodeAddBeep SupportFishEye SupportSPVMNNasServer SupportSmallChnTitleFont "
     "SupportCfgCloudupgrade SupportStorageFailReboot SupportSplitControl SupportRTSPClient "
     "SupportLowLuxMode SupportSwitchResolution SupportSlowMotion SupportCorridorMode SupportWIFINVR "
     "SupportSnapSchedule SupportPWDSafety SupportPlateDetect SupportBreviary SupportIntelligentPlayBack "
     "SupportFaceDetect SupportDeviceInfoNew SupportBallCameraTrackDetect SpecialNight "
     "SupportSetHardwareAbility"},
};

std::vector<CommandCase> Cases() {
  return {{.command = 9,
           .name = "SystemFunction",
           .size = 166,
           .access = Access::kAbility,
           .json = R"({"EncodeFunction": {"CombineStream": true, "Unknown": true}})",
           .check = Holds(0, {0, 1, 0})}};
}

QUARVEL_COMMAND_CASES(SystemFunction, Cases)

TEST_F(SystemFunctionCommands, EachFlagHasItsOwnByte) {
  size_t index = 0;
  for (const auto& [group, flags] : kGroups) {
    std::istringstream names(flags);
    for (std::string name; names >> name; ++index) {
      AnswerWith(1360, R"({"Ret": 100, "SystemFunction": {")" + std::string(group) + R"(": {")" + name +
                           R"(": true}}})");
      std::string record(166, '?');
      ASSERT_EQ(Get(9, record), 1);
      EXPECT_EQ(record.find_first_not_of('\0'), index) << name;
      EXPECT_EQ(record.find_last_not_of('\0'), index) << name;
    }
  }
  EXPECT_EQ(index, 166u);
}

}  // namespace
}  // namespace e2e
