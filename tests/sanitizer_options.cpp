// Compiled into every program that uses the test support.

// The leak checker guesses the size of a loaded library's thread-local block from its address, and crashes at
// exit when the address happens to mislead it. The player and its dependencies have such blocks.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
