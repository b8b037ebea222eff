// The sound output's module is loaded when asked for, not before; without it there is silence.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/linux/LoadedAudioOutput.h"

using emberpot::LoadedAudioOutput;

namespace {

bool moduleLoaded() {
  // RTLD_NOLOAD gives a handle only if the module is already in the process. That handle still
  // takes a reference, so it is closed again to leave the load state unchanged.
  void* module = dlopen(EMBERPOT_SOUND_MODULE, RTLD_LAZY | RTLD_NOLOAD);
  if (module) dlclose(module);
  return module != nullptr;
}

}  // namespace

TEST(LoadedAudioOutput, LoadsItsModuleOnlyWhenAskedAndOnce) {
  LoadedAudioOutput output{QByteArray(EMBERPOT_SOUND_MODULE)};
  EXPECT_FALSE(moduleLoaded()) << "made without loading anything";
  EXPECT_FALSE(output.loaded());
  output.load();
  EXPECT_TRUE(moduleLoaded());
  EXPECT_TRUE(output.loaded());
  // Loading again must be harmless.
  output.load();
  EXPECT_TRUE(output.loaded());
}

TEST(LoadedAudioOutput, WithoutItsModuleThereIsSilence) {
  LoadedAudioOutput output{QByteArray("/nonexistent/emberpot-sound.so")};
  EXPECT_EQ(output.createPlayer(QByteArray("RIFF")), nullptr);
  EXPECT_FALSE(output.loaded());
  // Asking again after a failed load gives null once more.
  EXPECT_EQ(output.createPlayer(QByteArray("RIFF")), nullptr);
}
