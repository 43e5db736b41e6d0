#include "media/live/real_play_session.h"

#include <algorithm>
#include <utility>

namespace TQ_QUARVEL {
namespace {

constexpr int32_t kRawDataType = 0;

}  // namespace

std::shared_ptr<const RealPlaySession::Receivers> RealPlaySession::Current() const {
  const std::lock_guard lock(mutex_);
  return receivers_;
}

template <typename Edit>
void RealPlaySession::Change(Edit edit) {
  const std::lock_guard lock(mutex_);
  auto changed = std::make_shared<Receivers>(*receivers_);
  edit(*changed);
  receivers_ = std::move(changed);
}

std::vector<std::weak_ptr<CallbackGate>> RealPlaySession::Gates() const {
  const auto receivers = Current();
  std::vector<std::weak_ptr<CallbackGate>> gates{gate_};
  for (const WindowPort& each : receivers->windows) gates.push_back(each.port->Gate());
  return gates;
}

bool RealPlaySession::OpenWindow(VELTRA_WINDOW window) {
  const auto port = std::make_shared<CPlayerPort>(handle_);
  if (!port->OpenStream(window)) return false;
  bool added = false;
  Change([&](Receivers& receivers) {
    added = !receivers.closed;
    if (added) receivers.windows.push_back({window, port});
  });
  return added;
}

void RealPlaySession::CloseWindow(VELTRA_WINDOW window) {
  std::vector<WindowPort> leaving;
  Change([&](Receivers& receivers) {
    auto& windows = receivers.windows;
    if (window == 0) {
      leaving.swap(windows);
    } else if (const auto found = std::ranges::find(windows, window, &WindowPort::window);
               found != windows.end()) {
      leaving.push_back(*found);
      windows.erase(found);
    }
  });
  for (const WindowPort& each : leaving) each.port->Close();
}

std::shared_ptr<CPlayerPort> RealPlaySession::FirstPort() const {
  const auto receivers = Current();
  return receivers->windows.empty() ? nullptr : receivers->windows.front().port;
}

bool RealPlaySession::AddCallback(const RealDataCallback& callback) {
  // The reader's library is loaded outside the lock, and again if the last frame callback left meanwhile.
  for (;;) {
    std::shared_ptr<StreamReader> reader;
    if (callback.onFrame && !Current()->reader) {
      auto opened = StreamReader::Open();
      if (!opened) return false;
      reader = std::make_shared<StreamReader>(std::move(*opened));
    }
    bool added = false;
    Change([&](Receivers& receivers) {
      // A reader in use is kept: a fresh one would cost the other callbacks the frame that it has begun.
      if (callback.onFrame && !receivers.reader) {
        if (!reader) return;
        receivers.reader = std::move(reader);
      }
      receivers.entries.push_back(std::make_shared<RealDataCallbackEntry>(callback));
      added = true;
    });
    if (added) return true;
  }
}

void RealPlaySession::RemoveCallback(const RealDataCallback& callback) {
  Change([&](Receivers& receivers) {
    auto& entries = receivers.entries;
    const auto found =
        std::ranges::find_if(entries, [&](auto& entry) { return entry->callback == callback; });
    if (found == entries.end()) return;
    (*found)->removed = true;
    entries.erase(found);
    if (std::ranges::none_of(entries, [](auto& entry) { return entry->callback.onFrame != nullptr; })) {
      receivers.reader.reset();
    }
  });
  gate_->Drain();
}

void RealPlaySession::Deliver(ByteView data) {
  gate_->Pass([&] {
    const auto receivers = Current();
    for (const WindowPort& each : receivers->windows) each.port->InputData(data);
    for (const auto& entry : receivers->entries) {
      const RealDataCallback& callback = entry->callback;
      if (!callback.onData || entry->removed) continue;
      callback.onData(handle_, kRawDataType, data.data(), static_cast<int32_t>(data.size()), callback.user);
    }
    if (receivers->reader) DeliverFrames(*receivers, data);
  });
}

void RealPlaySession::DeliverFrames(const Receivers& receivers, ByteView data) const {
  receivers.reader->Feed(data);
  while (const auto frame = receivers.reader->NextFrame()) {
    for (const auto& entry : receivers.entries) {
      const RealDataCallback& callback = entry->callback;
      if (callback.onFrame && !entry->removed) callback.onFrame(handle_, &frame->info, callback.user);
    }
  }
}

void RealPlaySession::Close() {
  Change([](Receivers& receivers) {
    receivers.closed = true;
    for (const auto& entry : receivers.entries) entry->removed = true;
  });
  gate_->Shut();
  CloseWindow(0);
}

}  // namespace TQ_QUARVEL
