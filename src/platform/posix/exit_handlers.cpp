// Windows ends a process's threads before it destroys a library's static objects. Here they run on, and
// Asio's error categories, for one, would be destroyed under them. So the shared library is linked to
// register its static destructors with this function, which forgets them.

// NOLINTNEXTLINE(readability-identifier-naming): the linker's name
extern "C" int __wrap___cxa_atexit(void (*)(void*), void*, void*) { return 0; }
