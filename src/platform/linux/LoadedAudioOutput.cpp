/*
 * Puts off loading the sound module until load() or the first createPlayer(), then passes player
 * requests to the output that the module's factory function makes.
 */
#include "platform/linux/LoadedAudioOutput.h"

#include <dlfcn.h>

#include <cstdio>

namespace emberpot {

namespace {

QByteArray besideThisModule() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&besideThisModule), &info) == 0 || !info.dli_fname)
    return {};
  const QByteArray self(info.dli_fname);
  // With its last slash at 6, "/opt/x/app.so" gives "/opt/x/emberpot-sound.so"; with no slash, -1
  // + 1 leaves the bare name.
  return self.left(self.lastIndexOf('/') + 1) + "emberpot-sound.so";
}

}  // namespace

LoadedAudioOutput::LoadedAudioOutput() : LoadedAudioOutput(besideThisModule()) {}

LoadedAudioOutput::LoadedAudioOutput(QByteArray moduleFile) : m_file(std::move(moduleFile)) {}

// The module stays loaded: its code is the output's and the players'.
LoadedAudioOutput::~LoadedAudioOutput() = default;

void LoadedAudioOutput::load() {
  if (m_tried) return;
  // Set before the attempt, so a failure is neither retried nor reported again.
  m_tried = true;
  void* module = dlopen(m_file.constData(), RTLD_LAZY | RTLD_LOCAL);
  using Make = AudioOutput* (*)();
  const auto make =
      module ? reinterpret_cast<Make>(dlsym(module, "emberpot_make_audio_output")) : nullptr;
  if (!make) {
    std::fprintf(stderr, "emberpot: no sound: %s\n", dlerror());
    return;
  }
  m_output.reset(make());
}

std::unique_ptr<SoundPlayer> LoadedAudioOutput::createPlayer(const QByteArray& wav) {
  load();
  // Null when loading failed, so callers must cope without a player.
  return m_output ? m_output->createPlayer(wav) : nullptr;
}

}  // namespace emberpot
