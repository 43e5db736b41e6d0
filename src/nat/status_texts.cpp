#include "nat/status_texts.h"

#include <algorithm>
#include <array>

namespace TQ_QUARVEL {
namespace {

struct StatusTexts {
  int32_t status;
  std::array<std::string_view, 6> texts;
};

constexpr std::array<size_t, 7> kColumnOfLanguage = {0, 1, 2, 0, 3, 4, 5};

constexpr StatusTexts kTexts[] = {
    {-1,
     {"init flag failed!", "服务已经启动！", "服務已經啟動！", "Der Dienst läuft bereits!",
      "O serviço já foi iniciado!", "Служба уже запущена!"}},
    {-2,
     {"the serveraddr is null!", "服务器地址为空！", "伺服器位址為空！", "Die Serveradresse fehlt!",
      "Falta o endereço do servidor!", "Не указан адрес сервера!"}},
    {-3,
     {"the serveraddr is invalid!", "服务器地址无效！", "伺服器位址無效！", "Die Serveradresse ist ungültig!",
      "O endereço do servidor é inválido!", "Неверный адрес сервера!"}},
    {-4,
     {"the udp port is not 8765!", "UDP端口不是8765！", "UDP端口不是8765！", "Der UDP-Port ist nicht 8765!",
      "A porta UDP não é 8765!", "UDP-порт не равен 8765!"}},
    {-5,
     {"get the macaddr failed!", "获取MAC地址失败！", "取得MAC位址失敗！",
      "Die MAC-Adresse ist nicht lesbar!", "Falha ao obter o endereço MAC!",
      "Не удалось получить MAC-адрес!"}},
    {-6,
     {"open file failed!", "打开文件失败！", "開啟檔案失敗！", "Die Datei lässt sich nicht öffnen!",
      "Falha ao abrir o arquivo!", "Не удалось открыть файл!"}},
    {-9,
     {"query the server list time out", "查询服务器列表超时", "查詢伺服器清單逾時",
      "Die Serverliste kam nicht rechtzeitig", "A lista de servidores não chegou a tempo",
      "Список серверов не получен"}},
    {-10,
     {"the client uuid is not null", "客户端UUID不为空", "用戶端UUID不為空", "Die Client-UUID ist nicht leer",
      "O UUID do cliente não está vazio", "UUID клиента не пуст"}},
    {-11,
     {"the time of ID passed its time", "该ID已过期", "該ID已過期", "Die ID ist abgelaufen", "O ID expirou",
      "Срок действия ID истёк"}},
    {-12,
     {"the server has no this ID", "服务器上没有该ID", "伺服器上沒有該ID", "Der Server kennt diese ID nicht",
      "O servidor não conhece este ID", "Серверу неизвестен этот ID"}},
    {-100,
     {"query wan IP time out!", "查询外网IP超时！", "查詢外網IP逾時！",
      "Die öffentliche IP-Adresse kam nicht rechtzeitig!", "O IP público não chegou a tempo!",
      "Внешний IP-адрес не получен!"}},
    {-101,
     {"the device is offline", "设备不在线", "裝置不在線上", "Das Gerät ist offline",
      "O dispositivo está offline", "Устройство не в сети"}},
    {-102,
     {"wait for the connection request time out!", "连接请求超时！", "連線請求逾時！",
      "Keine Antwort auf die Verbindungsanfrage!", "Sem resposta ao pedido de conexão!",
      "Нет ответа на запрос соединения!"}},
    {-103,
     {"wait for the connection response of device time out!", "等待设备响应超时！", "等待裝置回應逾時！",
      "Das Gerät antwortet nicht!", "O dispositivo não responde!", "Устройство не отвечает!"}},
    {-104,
     {"the proxy addr is null!", "代理地址为空！", "代理位址為空！", "Die Proxy-Adresse fehlt!",
      "Falta o endereço do proxy!", "Не указан адрес прокси!"}},
    {-105,
     {"the number of connection in the proxy is full !", "代理的连接数已满！", "代理的連線數已滿！",
      "Der Proxy nimmt keine Verbindung mehr an!", "O proxy não aceita mais conexões!",
      "Прокси перегружен!"}},
    {-106,
     {"register for the proxy time out!", "向代理注册超时！", "向代理註冊逾時！",
      "Der Proxy antwortet nicht!", "O proxy não responde!", "Прокси не отвечает!"}},
    {-107,
     {"handshake by the proxy time out!", "通过代理握手超时！", "透過代理交握逾時！",
      "Kein Verbindungsaufbau über den Proxy!", "Falha na negociação pelo proxy!",
      "Нет связи через прокси!"}},
    {-108,
     {"query the server of uuid time out!", "查询UUID所在服务器超时！", "查詢UUID所在伺服器逾時！",
      "Der Server dieser UUID wurde nicht gefunden!", "O servidor deste UUID não foi encontrado!",
      "Сервер этого UUID не найден!"}},
};

}  // namespace

std::string_view NatStatusText(int32_t status, uint32_t language) {
  const StatusTexts* row = std::ranges::find(kTexts, status, &StatusTexts::status);
  if (row == std::end(kTexts) || language >= kColumnOfLanguage.size()) return {};
  return row->texts[kColumnOfLanguage[language]];
}

}  // namespace TQ_QUARVEL
