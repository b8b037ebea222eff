#pragma once

#include <memory>
#include <vector>

#include "platform/AudioOutput.h"

namespace emberpot {

// An audio output for tests: it plays nothing and records what it was asked to do. A clip
// keeps "playing" until the test calls `finish`.
class FakeAudioOutput final : public AudioOutput {
 public:
  struct Clip {
    QByteArray wav;
    float volume = 1.0f;
    int plays = 0;
    bool playing = false;
    bool destroyed = false;
  };

  std::unique_ptr<SoundPlayer> createPlayer(const QByteArray& wav) override;

  // Makes every following `createPlayer` fail, as a missing device or bad data would.
  void setFailing(bool failing) { m_failing = failing; }
  int creations() const { return m_creations; }
  // Every clip a player was made for, oldest first.
  const std::vector<std::shared_ptr<Clip>>& clips() const { return m_clips; }
  // Ends every clip that is playing.
  void finish();

 private:
  bool m_failing = false;
  int m_creations = 0;
  std::vector<std::shared_ptr<Clip>> m_clips;
};

}  // namespace emberpot
