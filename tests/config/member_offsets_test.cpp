// Applications are compiled against these offsets. Two members of one size could change places without the
// size assertions or any round trip noticing.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "quarvel/quarvel.h"

namespace {

using Offsets = std::vector<std::ptrdiff_t>;

template <typename Record, typename... Members>
Offsets Of(Members Record::*... members) {
  const auto record = std::make_unique<Record>();
  return {reinterpret_cast<char*>(&(*record.*members)) - reinterpret_cast<char*>(record.get())...};
}

TEST(MemberOffsets, DeviceInformation) {
  using R = VELTRA_DeviceInfo;
  EXPECT_EQ(Of(&R::hardwareVersion, &R::encryptVersion, &R::buildTime, &R::serialNumber, &R::runTime,
               &R::deviceType, &R::hardware, &R::updateTime, &R::updateType, &R::statusLanguage,
               &R::cloudStatus, &R::cloudLink, &R::customer),
            (Offsets{64, 128, 192, 224, 328, 332, 336, 400, 420, 424, 428, 688, 812}));
  EXPECT_EQ(Of(&R::videoInChannels, &R::videoOutChannels, &R::alarmInChannels, &R::alarmOutChannels,
               &R::talkInChannels, &R::talkOutChannels, &R::extraChannels, &R::audioInChannels,
               &R::combineSwitch, &R::digitalChannels),
            (Offsets{288, 292, 296, 300, 304, 308, 312, 316, 320, 324}));
}

TEST(MemberOffsets, Accounts) {
  using U = VELTRA_UserConfig;
  EXPECT_EQ(Of(&U::rights, &U::group, &U::memo, &U::name, &U::password, &U::reserved, &U::shareable),
            (Offsets{4, 6404, 6436, 6468, 6500, 6532, 6533}));
  using G = VELTRA_GroupConfig;
  EXPECT_EQ(Of(&G::name, &G::memo, &G::rights), (Offsets{4, 36, 68}));
  using A = VELTRA_AccountRecord;
  EXPECT_EQ(Of(&A::rights, &A::groupCount, &A::groups, &A::userCount, &A::users),
            (Offsets{4, 6404, 6408, 329808, 329812}));
  using P = VELTRA_ModifyPasswordRequest;
  EXPECT_EQ(Of(&P::password, &P::newPassword), (Offsets{32, 64}));
}

TEST(MemberOffsets, EventHandler) {
  using R = VELTRA_AppEventHandler;
  EXPECT_EQ(Of(&R::recordLatch, &R::tour, &R::snapShot, &R::alarmOut, &R::matrix, &R::eventLatch,
               &R::alarmOutLatch, &R::ptzLink, &R::timeSection, &R::showInfoMask, &R::alarmInfo,
               &R::shortMsgEnable, &R::multimediaMsgEnable),
            (Offsets{128, 132, 260, 388, 516, 644, 648, 652, 1164, 2355, 2483, 2547, 2548}));
  EXPECT_EQ(
      Of(&R::recordEnable, &R::tourEnable, &R::snapEnable, &R::alarmOutEnable, &R::ptzEnable, &R::tipEnable,
         &R::mailEnable, &R::messageEnable, &R::beepEnable, &R::voiceEnable, &R::ftpEnable, &R::matrixEnable,
         &R::logEnable, &R::msgToNetEnable, &R::showInfo),
      (Offsets{2340, 2341, 2342, 2343, 2344, 2345, 2346, 2347, 2348, 2349, 2350, 2351, 2352, 2353, 2354}));
}

TEST(MemberOffsets, Network) {
  using C = VELTRA_NetCommonConfig;
  EXPECT_EQ(Of(&C::hostIp, &C::submask, &C::gateway, &C::httpPort, &C::tcpPort, &C::sslPort, &C::udpPort,
               &C::tcpMaxConn, &C::monMode, &C::maxBps, &C::transferPlan, &C::useHsDownload, &C::mac),
            (Offsets{64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 109}));
  using S = VELTRA_RemoteServer;
  EXPECT_EQ(Of(&S::address, &S::port, &S::userName, &S::password, &S::anonymity),
            (Offsets{64, 68, 72, 136, 200}));
  using E = VELTRA_NetEmailConfig;
  EXPECT_EQ(Of(&E::mailServer, &E::useSsl, &E::sendAddr, &E::receivers, &E::title, &E::schedule),
            (Offsets{4, 208, 209, 273, 593, 660}));
}

TEST(MemberOffsets, TimeAndGeneral) {
  using R = VELTRA_GeneralTimeRecord;
  EXPECT_EQ(Of(&R::general, &R::location), (Offsets{32, 116}));
  using G = VELTRA_GeneralConfig;
  EXPECT_EQ(Of(&G::overWrite, &G::iranCalendar, &G::fontSize, &G::machineName, &G::videoOut, &G::autoLogout),
            (Offsets{4, 8, 9, 12, 76, 80}));
  using L = VELTRA_LocationConfig;
  EXPECT_EQ(Of(&L::language, &L::dateFormat, &L::dateSeparator, &L::timeFormat, &L::dstRule, &L::workDay,
               &L::dstStart, &L::dstEnd),
            (Offsets{4, 8, 12, 16, 20, 24, 28, 52}));
}

TEST(MemberOffsets, Searches) {
  using C = VELTRA_RecordFindInfo;
  EXPECT_EQ(Of(&C::fileType, &C::startTime, &C::endTime, &C::fileName, &C::window, &C::streamType),
            (Offsets{4, 8, 32, 56, 88, 96}));
  using F = VELTRA_RecordFileInfo;
  EXPECT_EQ(Of(&F::size, &F::fileName, &F::startTime, &F::endTime, &F::window, &F::streamType),
            (Offsets{4, 8, 116, 148, 184, 192}));
  using L = VELTRA_LogListEntry;
  EXPECT_EQ(Of(&L::user, &L::data, &L::time, &L::position), (Offsets{24, 56, 124, 156}));
}

}  // namespace
