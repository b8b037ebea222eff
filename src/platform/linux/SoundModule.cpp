// emberpot-sound.so: the one thing LoadedAudioOutput asks of it.
#include "platform/linux/AudioSinkOutput.h"

extern "C" __attribute__((visibility("default"))) emberpot::AudioOutput*
emberpot_make_audio_output() {
  return new emberpot::AudioSinkOutput();
}
