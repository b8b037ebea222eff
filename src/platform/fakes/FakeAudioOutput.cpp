/*
 * Hands out players that make no sound and note each request in a clip record shared with the
 * output, so a record outlives its player.
 */
#include "platform/fakes/FakeAudioOutput.h"

namespace emberpot {

namespace {

class FakeSoundPlayer final : public SoundPlayer {
 public:
  explicit FakeSoundPlayer(std::shared_ptr<FakeAudioOutput::Clip> clip) : m_clip(std::move(clip)) {}
  ~FakeSoundPlayer() override { m_clip->destroyed = true; }

  void setVolume(float volume) override { m_clip->volume = volume; }
  void play() override {
    ++m_clip->plays;
    m_clip->playing = true;
  }
  bool isPlaying() const override { return m_clip->playing; }

 private:
  std::shared_ptr<FakeAudioOutput::Clip> m_clip;
};

}  // namespace

std::unique_ptr<SoundPlayer> FakeAudioOutput::createPlayer(const QByteArray& wav) {
  // Counted before the failure check, so a refused attempt raises the count while the clip list
  // stays as it was.
  ++m_creations;
  if (m_failing) return nullptr;
  auto clip = std::make_shared<Clip>();
  clip->wav = wav;
  m_clips.push_back(clip);
  return std::make_unique<FakeSoundPlayer>(std::move(clip));
}

void FakeAudioOutput::finish() {
  for (const auto& clip : m_clips) clip->playing = false;
}

}  // namespace emberpot
