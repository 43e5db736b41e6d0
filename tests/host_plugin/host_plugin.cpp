// A library of the host's own, which does its last work in a static destructor: inside the system's loader.
namespace {

struct LastWork {
  ~LastWork() {
    if (work) work();
  }

  void (*work)() = nullptr;
} last;

}  // namespace

extern "C" void SetLastWork(void (*work)()) { last.work = work; }
