#include <quarvel/quarvel.h>

int main(void) { return VELTRA_GetLastError() != 0; }
