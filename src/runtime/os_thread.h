// Every thread of the library. Any thread may call any operation, also the thread itself and several at once.
//
// No thread is killed: its owner tells the body to end and calls Join. A thread cannot wait for itself, so
// one that is stopped from its own callback is *retired* instead: it goes to a process-wide list, which the
// library's cleanup empties with JoinRetiredThreads.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace TQ_QUARVEL {

struct ThreadRun;

class COSThread {
 public:
  COSThread() = default;
  ~COSThread() { Join(); }
  COSThread(const COSThread&) = delete;
  COSThread& operator=(const COSThread&) = delete;

  // Runs the body on a new thread, and destroys it there. An exception ends the body and is traced. False
  // when the system refuses the thread, or while the previous body has neither ended nor been retired. The
  // body may destroy this object; it must then hold by itself (a captured shared_ptr) what it still uses.
  bool Start(std::string name, std::function<void()> body);

  // Returns once the thread has ended; at once when there is none. On the thread itself it retires instead.
  void Join();

  // Gives the thread up without waiting. Its body must have been told to end, and must not need the owner to
  // stay alive: neither Join nor the destructor waits for it any more.
  void Retire();

  // Whether the caller runs on this thread.
  bool IsCurrent() const;

 private:
  std::shared_ptr<ThreadRun> LatestRun() const;

  mutable std::mutex mutex_;
  std::shared_ptr<ThreadRun> run_;
};

// Waits for every retired thread but the calling one. Call it with no lock held.
void JoinRetiredThreads();

// Runs one piece of work, such as a callback, so that its exception is traced instead of ending the thread.
void RunGuarded(const std::function<void()>& work) noexcept;

}  // namespace TQ_QUARVEL
