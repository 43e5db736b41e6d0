#include "config/codecs/general_codecs.h"

#include <json/value.h>

#include "config/codecs/family.h"
#include "exchange/identity_records.h"
#include "runtime/immortal.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {

constexpr EnumName kOverWriteModeTable[] = {{"StopRecord", 0}, {"OverWrite", 1}};
constexpr EnumName kVideoOutputTable[] = {{"Auto", 0}, {"VGA", 1}, {"TV", 2}};
constexpr EnumName kVideoFormatTable[] = {{"PAL", 0}, {"NTSC", 1}, {"SECAM", 2}};
constexpr EnumName kDateFormatTable[] = {{"YYMMDD", 0}, {"MMDDYY", 1}, {"DDMMYY", 2}};
constexpr EnumName kDateSeparatorTable[] = {{".", 0}, {"-", 1}, {"/", 2}};
constexpr EnumName kTimeFormatTable[] = {{"12", 1}, {"24", 0}};
constexpr EnumName kDstRuleTable[] = {{"Off", 0}, {"On", 1}};

constexpr EnumName kAutoRebootDayTable[] = {{"Never", 0},    {"Everyday", 1}, {"Sunday", 2},
                                            {"Monday", 3},   {"Tuesday", 4},  {"Wednesday", 5},
                                            {"Thursday", 6}, {"Friday", 7},   {"Saturday", 8}};

constexpr EnumName kLanguageNameTable[] = {{"English", VELTRA_LANGUAGE_ENGLISH},
                                           {"SimpChinese", VELTRA_LANGUAGE_SIMPLIFIED_CHINESE},
                                           {"TradChinese", VELTRA_LANGUAGE_TRADITIONAL_CHINESE},
                                           {"Italian", VELTRA_LANGUAGE_ITALIAN},
                                           {"Spanish", VELTRA_LANGUAGE_SPANISH},
                                           {"Japanese", VELTRA_LANGUAGE_JAPANESE},
                                           {"Russian", VELTRA_LANGUAGE_RUSSIAN},
                                           {"French", VELTRA_LANGUAGE_FRENCH},
                                           {"German", VELTRA_LANGUAGE_GERMAN},
                                           {"Portugal", VELTRA_LANGUAGE_PORTUGUESE},
                                           {"Turkey", VELTRA_LANGUAGE_TURKISH},
                                           {"Poland", VELTRA_LANGUAGE_POLISH},
                                           {"Romanian", VELTRA_LANGUAGE_ROMANIAN},
                                           {"Hungarian", VELTRA_LANGUAGE_HUNGARIAN},
                                           {"Finnish", VELTRA_LANGUAGE_FINNISH},
                                           {"Estonian", VELTRA_LANGUAGE_ESTONIAN},
                                           {"Korean", VELTRA_LANGUAGE_KOREAN},
                                           {"Farsi", VELTRA_LANGUAGE_FARSI},
                                           {"Dansk", VELTRA_LANGUAGE_DANISH},
                                           {"Thai", VELTRA_LANGUAGE_THAI},
                                           {"Greek", VELTRA_LANGUAGE_GREEK},
                                           {"Vietnamese", VELTRA_LANGUAGE_VIETNAMESE},
                                           {"Ukrainian", VELTRA_LANGUAGE_UKRAINIAN},
                                           {"Brazilian", VELTRA_LANGUAGE_BRAZILIAN},
                                           {"Hebrew", VELTRA_LANGUAGE_HEBREW},
                                           {"Indonesian", VELTRA_LANGUAGE_INDONESIAN},
                                           {"Arabic", VELTRA_LANGUAGE_ARABIC},
                                           {"Swedish", VELTRA_LANGUAGE_SWEDISH},
                                           {"Czech", VELTRA_LANGUAGE_CZECH},
                                           {"Bulgarian", VELTRA_LANGUAGE_BULGARIAN},
                                           {"Slovakia", VELTRA_LANGUAGE_SLOVAK},
                                           {"Dutch", VELTRA_LANGUAGE_DUTCH},
                                           {"Serbian", VELTRA_LANGUAGE_SERBIAN},
                                           {"Croatian", VELTRA_LANGUAGE_CROATIAN},
                                           {"Azerbaycan", VELTRA_LANGUAGE_AZERBAIJANI}};

static void ExchangeOverWrite(CFieldExchanger json, GeneralConfig& record) {
  if (json.Reading()) record.numericOverWrite = json.Value().isIntegral() || json.Value().isBool();
  if (record.numericOverWrite) return Exchange(json, record.settings.overWrite);
  ExchangeEnum(json, record.settings.overWrite, kOverWriteModeTable);
}

static void Exchange(CFieldExchanger json, GeneralConfig& record) {
  VELTRA_GeneralConfig& settings = record.settings;
  Exchange(json["LocalNo"], settings.localNo);
  ExchangeOverWrite(json["OverWrite"], record);
  Exchange(json["IranCalendarEnable"], settings.iranCalendar);
  Exchange(json["FontSize"], settings.fontSize);
  Exchange(json["MachineName"], settings.machineName);
  ExchangeEnum(json["VideoOutPut"], settings.videoOut, kVideoOutputTable);
  Exchange(json["AutoLogout"], settings.autoLogout);
}

static void Exchange(CFieldExchanger json, VELTRA_DSTPoint& record) {
  Exchange(json["Year"], record.year);
  Exchange(json["Month"], record.month);
  Exchange(json["Week"], record.week);
  Exchange(json["Day"], record.day);
  Exchange(json["Hour"], record.hour);
  Exchange(json["Minute"], record.minute);
}

static void Exchange(CFieldExchanger json, VELTRA_LocationConfig& record) {
  ExchangeEnum(json["VideoFormat"], record.videoFormat, kVideoFormatTable);
  ExchangeEnum(json["Language"], record.language, kLanguageNameTable);
  ExchangeEnum(json["DateFormat"], record.dateFormat, kDateFormatTable);
  ExchangeEnum(json["DateSeparator"], record.dateSeparator, kDateSeparatorTable);
  ExchangeEnum(json["TimeFormat"], record.timeFormat, kTimeFormatTable);
  ExchangeEnum(json["DSTRule"], record.dstRule, kDstRuleTable);
  Exchange(json["WorkDay"], record.workDay);
  Exchange(json["DSTStart"], record.dstStart);
  Exchange(json["DSTEnd"], record.dstEnd);
}

static void Exchange(CFieldExchanger json, VELTRA_AutoMaintainConfig& record) {
  ExchangeEnum(json["AutoRebootDay"], record.autoRebootDay, kAutoRebootDayTable);
  Exchange(json["AutoRebootHour"], record.autoRebootHour);
  Exchange(json["AutoDeleteFilesDays"], record.autoDeleteFilesDays);
}

static void Exchange(CFieldExchanger json, VELTRA_PasswordQuestion& record) {
  Exchange(json["QuestionIndex"], record.questionIndex);
  ExchangeLocalText(json["QuestionAnswer"], record.questionAnswer);
}

static void Exchange(CFieldExchanger json, VELTRA_PasswordSafety& record) {
  constexpr size_t kQuestionsSent = 2;
  ExchangeBool(json["TipPageHide"], record.tipPageHide);
  Exchange(json["PwdReset"], FirstElements(record.questions, kQuestionsSent));
}

static void Exchange(CFieldExchanger json, VELTRA_ChannelNameConfigAll& record, const CommandCall& call) {
  ExchangeFixedArray(json, call.First(record.names, Count::kChannels), ExchangeLocalText);
}

static void NameChannelsOnRefusal(CommandAnswer& answer, const CommandCall& call) {
  if (answer.ret == CommandAnswer::kSuccess) return;
  int number = 0;
  for (auto& name : call.First(RecordIn<VELTRA_ChannelNameConfigAll>(answer).names, Count::kChannels)) {
    FillField(name, FormatText("CAM%02d", ++number));
  }
}

const CommandRow& GeneralRow() {
  static Immortal<CommandRow> row(UnlistedRow<GeneralConfig>().Config("General.General").Build());
  return *row;
}

const CommandRow& LocationRow() {
  static Immortal<CommandRow> row(UnlistedRow<VELTRA_LocationConfig>().Config("General.Location").Build());
  return *row;
}

void AddGeneralRows(CommandTable& table) {
  table.Add(QUARVEL_ROW_BY_HAND(VELTRA_CMD_GENERAL, VELTRA_GeneralTimeRecord).Composite(/*writable=*/true));
  table.Add(QUARVEL_ROW(VELTRA_CMD_TIME_ZONE, VELTRA_TimeZone).Config("System.TimeZone").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_SERIAL_NO, VELTRA_SerialNoConfig).Config("Ability.SerialNo"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CAR_PLATE, VELTRA_CarPlateConfig).Config("Car.CarPlate"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CHANNEL_TITLE, VELTRA_ChannelNameConfigAll)
                .Get("ChannelTitle", MessageId::kChannelTitleGet)
                .Set("ChannelTitle", MessageId::kChannelTitleSet)
                .NoOption()
                .AfterRead(NameChannelsOnRefusal));
  table.Add(QUARVEL_ROW(VELTRA_CMD_AUTO_MAINTAIN, VELTRA_AutoMaintainConfig).Config("General.AutoMaintain"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_PASSWORD_SAFETY, VELTRA_PasswordSafety).Config("General.PwdSafety").NoOption());
}

}  // namespace TQ_QUARVEL
