/* Lists the recorders and cameras on the local network, which it finds by broadcast. */
#include <quarvel/quarvel.h>
#include <stdio.h>

enum { kSearchMs = 3000 };

static void PrintDevice(const VELTRA_NetCommonConfig_V2* device, VELTRA_USER user) {
  const unsigned char* ip = (const unsigned char*)&device->hostIp;
  printf("%s  %d.%d.%d.%d:%d  %d channel(s)  %s\n", device->mac, ip[0], ip[1], ip[2], ip[3],
         (int)device->tcpPort, (int)device->channelNum, device->hostName);
  ++*(int*)user;
}

int main(void) {
  int count = 0;
  if (!VELTRA_SearchDevice_V2(PrintDevice, (VELTRA_USER)&count, kSearchMs)) {
    fputs("The search port cannot be opened. Is another search running?\n", stderr);
    return 1;
  }
  printf("%d device(s) found\n", count);
  return 0;
}
