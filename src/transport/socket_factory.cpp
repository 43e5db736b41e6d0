#include "transport/connect_socket.h"
#include "transport/p2p_cli_socket.h"
#include "transport/socket_interface.h"
#include "transport/tcp_cli_socket.h"
#include "transport/udp_cli_socket.h"

namespace TQ_QUARVEL {

std::shared_ptr<ISocketInterface> CreateDeviceSocket(ConnectType type) {
  switch (type) {
    case ConnectType::kTcp:
    case ConnectType::kRelay: return std::make_shared<CTcpCliSocket>();
    case ConnectType::kUdp: return std::make_shared<CUdpCliSocket>();
    case ConnectType::kP2p: return std::make_shared<CP2pCliSocket>();
    case ConnectType::kAccepted: return std::make_shared<CconnectSocket>();
    default: return nullptr;
  }
}

}  // namespace TQ_QUARVEL
