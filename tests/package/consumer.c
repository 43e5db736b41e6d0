/* Built against the unpacked package alone: once with MinGW-w64 as a usual C program, and once for the MSVC
 * target without any C library (FREESTANDING), as a program of Microsoft's tools would call the DLL. Exits
 * with 0 when each call gives what its header promises. */
#include "quarvel/quarvel.h"

static int Check(void) {
  if (VELTRA_Init(NULL, 0) != 1) return 1;
  /* A failure that the library reports through the last error, without a device. */
  if (VELTRA_Login(NULL, 0, NULL, NULL, NULL, NULL, VELTRA_SOCKET_TCP) != 0) return 2;
  if (VELTRA_GetLastError() != VELTRA_ERROR_BAD_ARGUMENT) return 3;
  if (!VELTRA_Cleanup()) return 4;
  return 0;
}

#ifdef FREESTANDING
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

void __stdcall Start(void) { ExitProcess((unsigned int)Check()); }
#else
int main(void) { return Check(); }
#endif
