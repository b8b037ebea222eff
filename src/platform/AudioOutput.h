#pragma once

#include <QByteArray>
#include <memory>

#include "platform/SoundPlayer.h"

namespace emberpot {

// The sound output of the machine. Used on the main thread only.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // A player for a WAV file held in memory, or nullptr when there is nothing to play it on or
  // the data is not a WAV file the output understands. Players may outlive their output.
  virtual std::unique_ptr<SoundPlayer> createPlayer(const QByteArray& wav) = 0;
};

}  // namespace emberpot
