#include "config/codecs/family.h"
#include "quarvel/config/system_function.h"

namespace TQ_QUARVEL {

constexpr EnumName kEncodeFunctionTable[] = {
    {"DoubleStream", VELTRA_FUNCTION_ENCODE_DOUBLE_STREAM},
    {"CombineStream", VELTRA_FUNCTION_ENCODE_COMBINE_STREAM},
    {"SnapStream", VELTRA_FUNCTION_ENCODE_SNAP_STREAM},
    {"WaterMark", VELTRA_FUNCTION_ENCODE_WATERMARK},
    {"IFrameRange", VELTRA_FUNCTION_ENCODE_I_FRAME_RANGE},
    {"LowBitRate", VELTRA_FUNCTION_ENCODE_LOW_BIT_RATE},
    {"SmartH264", VELTRA_FUNCTION_ENCODE_SMART_H264},
    {"IntelligentEncode", VELTRA_FUNCTION_ENCODE_INTELLIGENT_ENCODE},
};

constexpr EnumName kAlarmFunctionTable[] = {
    {"MotionDetect", VELTRA_FUNCTION_ALARM_MOTION_DETECT},
    {"BlindDetect", VELTRA_FUNCTION_ALARM_BLIND_DETECT},
    {"LossDetect", VELTRA_FUNCTION_ALARM_LOSS_DETECT},
    {"AlarmConfig", VELTRA_FUNCTION_ALARM_ALARM_CONFIG},
    {"NetAlarm", VELTRA_FUNCTION_ALARM_NET_ALARM},
    {"NetIpConflict", VELTRA_FUNCTION_ALARM_NET_IP_CONFLICT},
    {"NetAbort", VELTRA_FUNCTION_ALARM_NET_ABORT},
    {"StorageNotExist", VELTRA_FUNCTION_ALARM_STORAGE_NOT_EXIST},
    {"StorageLowSpace", VELTRA_FUNCTION_ALARM_STORAGE_LOW_SPACE},
    {"StorageFailure", VELTRA_FUNCTION_ALARM_STORAGE_FAILURE},
    {"VideoAnalyze", VELTRA_FUNCTION_ALARM_VIDEO_ANALYZE},
    {"NetAbortExtend", VELTRA_FUNCTION_ALARM_NET_ABORT_EXTEND},
    {"IPCAlarm", VELTRA_FUNCTION_ALARM_IPC_ALARM},
    {"Consumer433Alarm", VELTRA_FUNCTION_ALARM_CONSUMER_433},
    {"ConsumerRemote", VELTRA_FUNCTION_ALARM_CONSUMER_REMOTE},
    {"SerialAlarm", VELTRA_FUNCTION_ALARM_SERIAL_ALARM},
    {"NewVideoAnalyze", VELTRA_FUNCTION_ALARM_NEW_VIDEO_ANALYZE},
    {"PIRAlarm", VELTRA_FUNCTION_ALARM_PIR_ALARM},
    {"BlurCheck", VELTRA_FUNCTION_ALARM_BLUR_CHECK},
    {"433Alarm", VELTRA_FUNCTION_ALARM_433},
};

constexpr EnumName kNetServerFunctionTable[] = {
    {"NetIPFilter", VELTRA_FUNCTION_NET_IP_FILTER},
    {"NetDHCP", VELTRA_FUNCTION_NET_DHCP},
    {"NetDDNS", VELTRA_FUNCTION_NET_DDNS},
    {"NetEmail", VELTRA_FUNCTION_NET_EMAIL},
    {"NetMutliCast", VELTRA_FUNCTION_NET_MULTICAST},
    {"NetNTP", VELTRA_FUNCTION_NET_NTP},
    {"NetPPPoE", VELTRA_FUNCTION_NET_PPPOE},
    {"NetDNS", VELTRA_FUNCTION_NET_DNS},
    {"NetARSP", VELTRA_FUNCTION_NET_ARSP},
    {"Net3G", VELTRA_FUNCTION_NET_3G},
    {"NetMobile", VELTRA_FUNCTION_NET_MOBILE},
    {"NetUPNP", VELTRA_FUNCTION_NET_UPNP},
    {"NetFTP", VELTRA_FUNCTION_NET_FTP},
    {"NetWifi", VELTRA_FUNCTION_NET_WIFI},
    {"NetAlarmCenter", VELTRA_FUNCTION_NET_ALARM_CENTER},
    {"NetPlatMega", VELTRA_FUNCTION_NET_PLAT_MEGA},
    {"NetPlatXingWang", VELTRA_FUNCTION_NET_PLAT_XING_WANG},
    {"NetPlatShiSou", VELTRA_FUNCTION_NET_PLAT_SHI_SOU},
    {"NetPlatLintora", VELTRA_FUNCTION_NET_PLAT_LINTORA},
    {"NetRTSP", VELTRA_FUNCTION_NET_RTSP},
    {"NetPhoneShortMsg", VELTRA_FUNCTION_NET_PHONE_SHORT_MSG},
    {"NetPhoneMultimediaMsg", VELTRA_FUNCTION_NET_PHONE_MULTIMEDIA_MSG},
    {"NetDAS", VELTRA_FUNCTION_NET_DAS},
    {"NetLocalSdkPlatform", VELTRA_FUNCTION_NET_LOCAL_SDK_PLATFORM},
    {"NetGodEyeAlarm", VELTRA_FUNCTION_NET_GOD_EYE_ALARM},
    {"NetNat", VELTRA_FUNCTION_NET_NAT},
    {"NetVPN", VELTRA_FUNCTION_NET_VPN},
    {"NetKeyboard", VELTRA_FUNCTION_NET_KEYBOARD},
    {"NetSPVMN", VELTRA_FUNCTION_NET_SPVMN},
    {"NetPMS", VELTRA_FUNCTION_NET_PMS},
    {"NetKaiCong", VELTRA_FUNCTION_NET_KAI_CONG},
    {"MACProtocol", VELTRA_FUNCTION_NET_MAC_PROTOCOL},
    {"KQHeartBeat", VELTRA_FUNCTION_NET_KQ_HEART_BEAT},
    {"MonitorPlatform", VELTRA_FUNCTION_NET_MONITOR_PLATFORM},
    {"NetAnJuP2P", VELTRA_FUNCTION_NET_ANJU_P2P},
    {"NetTUTKIOTC", VELTRA_FUNCTION_NET_TUTK_IOTC},
    {"NetBaiduCloud", VELTRA_FUNCTION_NET_BAIDU_CLOUD},
    {"NetMobileWatch", VELTRA_FUNCTION_NET_MOBILE_WATCH},
    {"NetBjlThy", VELTRA_FUNCTION_NET_BJLTHY},
    {"NetOpenVPN", VELTRA_FUNCTION_NET_OPEN_VPN},
    {"NATProtocol", VELTRA_FUNCTION_NET_NAT_PROTOCOL},
    {"PlatFormGBeyes", VELTRA_FUNCTION_NET_PLATFORM_GB_EYES},
    {"NetGlobalEyes", VELTRA_FUNCTION_NET_GLOBAL_EYES},
    {"NetDataLink", VELTRA_FUNCTION_NET_DATA_LINK},
    {"NetWifiMode", VELTRA_FUNCTION_NET_WIFI_MODE},
    {"NetIPv6", VELTRA_FUNCTION_NET_IPV6},
    {"NetPMSV2", VELTRA_FUNCTION_NET_PMS_V2},
    {"Net4G", VELTRA_FUNCTION_NET_4G},
    {"NetSPVMNSIP", VELTRA_FUNCTION_NET_SPVMN_SIP},
    {"RTMP", VELTRA_FUNCTION_NET_RTMP},
    {"IPAdaptive", VELTRA_FUNCTION_NET_IP_ADAPTIVE},
    {"OnvifPwdCheckout", VELTRA_FUNCTION_NET_ONVIF_PWD_CHECKOUT},
};

constexpr EnumName kPreviewFunctionTable[] = {
    {"Tour", VELTRA_FUNCTION_PREVIEW_TOUR},
    {"GUISet", VELTRA_FUNCTION_PREVIEW_GUI_SET},
};

constexpr EnumName kCommFunctionTable[] = {
    {"CommRS485", VELTRA_FUNCTION_COMM_RS485},
    {"CommRS232", VELTRA_FUNCTION_COMM_RS232},
};

constexpr EnumName kInputMethodTable[] = {
    {"NoSupportChinese", VELTRA_FUNCTION_INPUT_NO_SUPPORT_CHINESE},
};

constexpr EnumName kTipShowTable[] = {
    {"NoBeepTipShow", VELTRA_FUNCTION_TIP_NO_BEEP_TIP_SHOW},
    {"NoFTPTipShow", VELTRA_FUNCTION_TIP_NO_FTP_TIP_SHOW},
    {"NoEmailTipShow", VELTRA_FUNCTION_TIP_NO_EMAIL_TIP_SHOW},
    {"NoDiskManagerButtonShow", VELTRA_FUNCTION_TIP_NO_DISK_MANAGER_BUTTON_SHOW},
};

constexpr EnumName kMobileDVRTable[] = {
    {"StatusExchange", VELTRA_FUNCTION_MOBILE_STATUS_EXCHANGE},
    {"DelaySet", VELTRA_FUNCTION_MOBILE_DELAY_SET},
    {"CarPlateSet", VELTRA_FUNCTION_MOBILE_CAR_PLATE_SET},
    {"GpsTiming", VELTRA_FUNCTION_MOBILE_GPS_TIMING},
    {"DVRBootType", VELTRA_FUNCTION_MOBILE_DVR_BOOT_TYPE},
};

constexpr EnumName kOtherFunctionTable[] = {
    {"DownLoadPause", VELTRA_FUNCTION_OTHER_DOWNLOAD_PAUSE},
    {"USBsupportRecord", VELTRA_FUNCTION_OTHER_USB_RECORD},
    {"SDsupportRecord", VELTRA_FUNCTION_OTHER_SD_RECORD},
    {"SupportOnvifClient", VELTRA_FUNCTION_OTHER_ONVIF_CLIENT},
    {"SupportNetLocalSearch", VELTRA_FUNCTION_OTHER_NET_LOCAL_SEARCH},
    {"SupportMaxPlayback", VELTRA_FUNCTION_OTHER_MAX_PLAYBACK},
    {"SupportNVR", VELTRA_FUNCTION_OTHER_NVR},
    {"SupportC7Platform", VELTRA_FUNCTION_OTHER_C7_PLATFORM},
    {"SupportMailTest", VELTRA_FUNCTION_OTHER_MAIL_TEST},
    {"SupportOSDInfo", VELTRA_FUNCTION_OTHER_OSD_INFO},
    {"HideDigital", VELTRA_FUNCTION_OTHER_HIDE_DIGITAL},
    {"NotSupportAH", VELTRA_FUNCTION_OTHER_NOT_SUPPORT_AH},
    {"NotSupportAV", VELTRA_FUNCTION_OTHER_NOT_SUPPORT_AV},
    {"SupportBT", VELTRA_FUNCTION_OTHER_BT},
    {"NotSupportTalk", VELTRA_FUNCTION_OTHER_NOT_SUPPORT_TALK},
    {"AlterDigitalName", VELTRA_FUNCTION_OTHER_ALTER_DIGITAL_NAME},
    {"SupportShowConnectStatus", VELTRA_FUNCTION_OTHER_SHOW_CONNECT_STATUS},
    {"SupportPlayBackExactSeek", VELTRA_FUNCTION_OTHER_PLAYBACK_EXACT_SEEK},
    {"TitleAndStateUpload", VELTRA_FUNCTION_OTHER_TITLE_AND_STATE_UPLOAD},
    {"NOHDDRECORD", VELTRA_FUNCTION_OTHER_NO_HDD_RECORD},
    {"MusicFilePlay", VELTRA_FUNCTION_OTHER_MUSIC_FILE_PLAY},
    {"SupportSetDigIP", VELTRA_FUNCTION_OTHER_SET_DIG_IP},
    {"SupportShowProductType", VELTRA_FUNCTION_OTHER_SHOW_PRODUCT_TYPE},
    {"SupportCamareStyle", VELTRA_FUNCTION_OTHER_CAMERA_STYLE},
    {"Supportonviftitle", VELTRA_FUNCTION_OTHER_ONVIF_TITLE},
    {"SupportDimenCode", VELTRA_FUNCTION_OTHER_DIMEN_CODE},
    {"SupportStorageNAS", VELTRA_FUNCTION_OTHER_STORAGE_NAS},
    {"ShowFalseCheckTime", VELTRA_FUNCTION_OTHER_SHOW_FALSE_CHECK_TIME},
    {"SupportTimeZone", VELTRA_FUNCTION_OTHER_TIME_ZONE},
    {"ShowAlarmLevelRegion", VELTRA_FUNCTION_OTHER_SHOW_ALARM_LEVEL_REGION},
    {"SupportPOS", VELTRA_FUNCTION_OTHER_POS},
    {"HddLowSpaceUseMB", VELTRA_FUNCTION_OTHER_HDD_LOW_SPACE_USE_MB},
    {"SupportCustomOemInfo", VELTRA_FUNCTION_OTHER_CUSTOM_OEM_INFO},
    {"SupportDigitalEncode", VELTRA_FUNCTION_OTHER_DIGITAL_ENCODE},
    {"SupportResumePtzState", VELTRA_FUNCTION_OTHER_RESUME_PTZ_STATE},
    {"SupportSnapCfg", VELTRA_FUNCTION_OTHER_SNAP_CFG},
    {"SupportAbnormitySendMail", VELTRA_FUNCTION_OTHER_ABNORMITY_SEND_MAIL},
    {"SupportDigitalPre", VELTRA_FUNCTION_OTHER_DIGITAL_PRE},
    {"SupportWriteLog", VELTRA_FUNCTION_OTHER_WRITE_LOG},
    {"SuppportChangeOnvifPort", VELTRA_FUNCTION_OTHER_CHANGE_ONVIF_PORT},
    {"SupportCommDataUpload", VELTRA_FUNCTION_OTHER_COMM_DATA_UPLOAD},
    {"SupportTextPassword", VELTRA_FUNCTION_OTHER_TEXT_PASSWORD},
    {"SupportCloudUpgrade", VELTRA_FUNCTION_OTHER_CLOUD_UPGRADE},
    {"SupportUserProgram", VELTRA_FUNCTION_OTHER_USER_PROGRAM},
    {"SupportModifyFrontcfg", VELTRA_FUNCTION_OTHER_MODIFY_FRONT_CFG},
    {"SupportFTPTest", VELTRA_FUNCTION_OTHER_FTP_TEST},
    {"SupportPtzIdleState", VELTRA_FUNCTION_OTHER_PTZ_IDLE_STATE},
    {"SupportImpRecord", VELTRA_FUNCTION_OTHER_IMP_RECORD},
    {"SupportCameraMotorCtrl", VELTRA_FUNCTION_OTHER_CAMERA_MOTOR_CTRL},
    {"SupportEncodeAddBeep", VELTRA_FUNCTION_OTHER_ENCODE_ADD_BEEP},
    {"SupportFishEye", VELTRA_FUNCTION_OTHER_FISH_EYE},
    {"SupportSPVMNNasServer", VELTRA_FUNCTION_OTHER_SPVMN_NAS_SERVER},
    {"SupportSmallChnTitleFont", VELTRA_FUNCTION_OTHER_SMALL_CHN_TITLE_FONT},
    {"SupportCfgCloudupgrade", VELTRA_FUNCTION_OTHER_CFG_CLOUD_UPGRADE},
    {"SupportStorageFailReboot", VELTRA_FUNCTION_OTHER_STORAGE_FAIL_REBOOT},
    {"SupportSplitControl", VELTRA_FUNCTION_OTHER_SPLIT_CONTROL},
    {"SupportRTSPClient", VELTRA_FUNCTION_OTHER_RTSP_CLIENT},
    {"SupportLowLuxMode", VELTRA_FUNCTION_OTHER_LOW_LUX_MODE},
    {"SupportSwitchResolution", VELTRA_FUNCTION_OTHER_SWITCH_RESOLUTION},
    {"SupportSlowMotion", VELTRA_FUNCTION_OTHER_SLOW_MOTION},
    {"SupportCorridorMode", VELTRA_FUNCTION_OTHER_CORRIDOR_MODE},
    {"SupportWIFINVR", VELTRA_FUNCTION_OTHER_WIFI_NVR},
    {"SupportSnapSchedule", VELTRA_FUNCTION_OTHER_SNAP_SCHEDULE},
    {"SupportPWDSafety", VELTRA_FUNCTION_OTHER_PWD_SAFETY},
    {"SupportPlateDetect", VELTRA_FUNCTION_OTHER_PLATE_DETECT},
    {"SupportBreviary", VELTRA_FUNCTION_OTHER_BREVIARY},
    {"SupportIntelligentPlayBack", VELTRA_FUNCTION_OTHER_INTELLIGENT_PLAYBACK},
    {"SupportFaceDetect", VELTRA_FUNCTION_OTHER_FACE_DETECT},
    {"SupportDeviceInfoNew", VELTRA_FUNCTION_OTHER_DEVICE_INFO_NEW},
    {"SupportBallCameraTrackDetect", VELTRA_FUNCTION_OTHER_BALL_CAMERA_TRACK_DETECT},
    {"SpecialNight", VELTRA_FUNCTION_OTHER_SPECIAL_NIGHT},
    {"SupportSetHardwareAbility", VELTRA_FUNCTION_OTHER_SET_HARDWARE_ABILITY},
};

static void Exchange(CFieldExchanger json, VELTRA_SystemFunction& record) {
  ExchangeNamedFlags(json["EncodeFunction"], record.encode, kEncodeFunctionTable);
  ExchangeNamedFlags(json["AlarmFunction"], record.alarm, kAlarmFunctionTable);
  ExchangeNamedFlags(json["NetServerFunction"], record.network, kNetServerFunctionTable);
  ExchangeNamedFlags(json["PreviewFunction"], record.preview, kPreviewFunctionTable);
  ExchangeNamedFlags(json["CommFunction"], record.comm, kCommFunctionTable);
  ExchangeNamedFlags(json["InputMethod"], record.inputMethod, kInputMethodTable);
  ExchangeNamedFlags(json["TipShow"], record.tips, kTipShowTable);
  ExchangeNamedFlags(json["MobileDVR"], record.mobile, kMobileDVRTable);
  ExchangeNamedFlags(json["OtherFunction"], record.other, kOtherFunctionTable);
}

void AddSystemFunctionRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_SYSTEM_FUNCTION, VELTRA_SystemFunction).Ability("SystemFunction"));
}

}  // namespace TQ_QUARVEL
