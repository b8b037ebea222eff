#pragma once

#include <chrono>
#include <memory>

#include "platform/AudioOutput.h"

class QThread;

namespace emberpot {

// Plays WAV files from memory through QtMultimedia's QAudioSink on the default output device.
//
// Audio servers can hang (a dead PulseAudio socket on a headless machine, a stuck Bluetooth
// sink), so every call into QtMultimedia runs on a thread of its own and the main thread never
// waits for it. When the device has not been found within `openTimeout`, or a clip has not
// started within that time, the output gives up on it: no device means no sound.
class AudioSinkOutput final : public AudioOutput {
 public:
  enum class Device { searching, present, absent };

  explicit AudioSinkOutput(std::chrono::milliseconds openTimeout = std::chrono::seconds(3));
  ~AudioSinkOutput() override;
  AudioSinkOutput(const AudioSinkOutput&) = delete;
  AudioSinkOutput& operator=(const AudioSinkOutput&) = delete;

  // Fails (nullptr) for data that is not 8, 16 or 32-bit integer PCM WAV, and once the device
  // is known to be missing. While the device is still being looked for, a player is made and
  // sounds as soon as the device is ready (if that happens in time).
  std::unique_ptr<SoundPlayer> createPlayer(const QByteArray& wav) override;

  // What is known about the output device so far; a search that outlasted the timeout reads
  // as absent.
  Device device() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> m_shared;
  QThread* m_thread;
};

}  // namespace emberpot
