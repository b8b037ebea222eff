#pragma once

namespace emberpot {

// Plays one sound clip once. Made by an `AudioOutput`; used on the main thread only.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Linear gain from 0 (silent) to 1; takes effect for the next `play`.
  virtual void setVolume(float volume) = 0;
  // Starts the clip and returns at once, without waiting for the audio device.
  virtual void play() = 0;
  // True from `play` until the clip has finished or could not be started.
  virtual bool isPlaying() const = 0;
};

}  // namespace emberpot
