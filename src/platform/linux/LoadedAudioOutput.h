#pragma once

#include <QByteArray>
#include <memory>

#include "platform/AudioOutput.h"

namespace emberpot {

// The sound output, made by a module of its own (emberpot-sound.so, beside the application's):
// QtMultimedia and the audio server's libraries are a third of what the application would load
// before its first frame, for a sound that comes later. Made when load() is called, or for the
// first player asked for before.
class LoadedAudioOutput final : public AudioOutput {
 public:
  // The module beside the one this class is built into.
  LoadedAudioOutput();
  explicit LoadedAudioOutput(QByteArray moduleFile);
  ~LoadedAudioOutput() override;

  // Loads the module and makes the output, once. Without the module (a broken installation)
  // there is no sound, and that is said once on standard error.
  void load();
  bool loaded() const { return m_output != nullptr; }

  std::unique_ptr<SoundPlayer> createPlayer(const QByteArray& wav) override;

 private:
  QByteArray m_file;
  bool m_tried = false;
  std::unique_ptr<AudioOutput> m_output;
};

}  // namespace emberpot
