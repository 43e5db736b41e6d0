// Runs a program against a simulated recorder that has live video and recordings, or recordings alone. The
// recorder's address, port, user and password are added to the program's arguments.
//
//   with_recorder [--without-live-video] PROGRAM [ARGUMENT...]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/media_stream.h"
#include "support/recorder.h"

namespace {

constexpr sim::Duration kPictureInterval{1000 / sim::kPicturesPerSecond};
constexpr sim::Duration kDownloadInterval{20};

Json::Value Recordings(size_t size) {
  Json::Value files;
  for (const std::string minute : {"00", "10", "20"}) {
    Json::Value& file = files.append(Json::objectValue);
    // The client reads the channel from the path.
    file["FileName"] = "/disk0/2016-03-03/001/08." + minute + ".00-08." + minute + ".02.h264";
    file["FileLength"] = sim::HexWord(static_cast<uint32_t>(size / 1024));
    file["BeginTime"] = "2016-03-03 08:" + minute + ":00";
    file["EndTime"] = "2016-03-03 08:" + minute + ":02";
  }
  return files;
}

void ScriptLiveVideo(sim::Recorder& recorder, const sim::MediaStream& clip) {
  recorder.On(sim::kMonitorControl, [&](const sim::Request& request) {
    recorder.AnswerByDefault(request);
    if (request.Action() != "Start") return;
    const auto endlessClip = [&clip, next = size_t{0}](std::string& out) mutable {
      out =
          sim::Packet{.messageId = sim::kMonitorData, .body = clip.frames[next++ % clip.frames.size()].bytes}
              .Bytes();
      return true;
    };
    recorder.Claimed(sim::Link::kMedia, request.sessionId)->Stream(endlessClip, kPictureInterval);
  });
}

void Script(sim::Recorder& recorder, const sim::MediaStream& clip, bool liveVideo) {
  recorder.On(sim::kFileSearch,
              [&clip](const sim::Request& request) { request.ReplyRecord(Recordings(clip.Bytes().size())); });
  if (liveVideo) ScriptLiveVideo(recorder, clip);

  recorder.On(sim::kPlaybackControl, [&](const sim::Request& request) {
    recorder.AnswerByDefault(request);
    if (request.Action() != "DownloadStart") return;
    // Slowly enough for the progress to be seen.
    const auto wholeClip = [&clip, next = size_t{0}](std::string& out) mutable {
      const bool ended = next == clip.frames.size();
      out = sim::Packet{.messageId = sim::kDownloadData,
                        .currentPacket = ended,
                        .body = ended ? "" : clip.frames[next++].bytes}
                .Bytes();
      return !ended;
    };
    recorder.Claimed(sim::Link::kPlayback, request.sessionId)->Stream(wholeClip, kDownloadInterval);
  });
}

int Run(std::vector<std::string> words) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0 ||
      waitpid(child, &status, 0) != child) {
    std::fprintf(stderr, "%s cannot be run\n", arguments[0]);
    return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool liveVideo = argc < 2 || std::string_view(argv[1]) != "--without-live-video";
  const int program = liveVideo ? 1 : 2;
  if (argc <= program) {
    std::fputs("usage: with_recorder [--without-live-video] PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  const sim::MediaStream clip = sim::Clip();
  sim::Recorder recorder;
  Script(recorder, clip, liveVideo);

  std::vector<std::string> words(argv + program, argv + argc);
  words.insert(words.end(),
               {recorder.Address(), std::to_string(recorder.Port()), sim::kUser, sim::kPassword});
  return Run(std::move(words));
}
