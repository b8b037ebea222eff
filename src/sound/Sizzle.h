#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace emberpot {

class AudioOutput;
class SoundPlayer;

// The short acid hiss with three pops that plays while a batch is fed. The sound is synthesised
// on first use into a WAV file held in memory and played through an `AudioOutput`; without an
// output (no audio device) playing does nothing.
//
// Main thread only. Sizzles never overlap: a request while one still sounds is dropped.
class Sizzle {
 public:
  // The application's instance. It starts without an output; the application installs one
  // with `setOutput` at launch.
  static Sizzle& shared();

  // `output` is not owned and must outlive this object or be replaced first.
  explicit Sizzle(AudioOutput* output = nullptr);
  ~Sizzle();
  Sizzle(const Sizzle&) = delete;
  Sizzle& operator=(const Sizzle&) = delete;

  // Replaces the output; players of the previous one are let go.
  void setOutput(AudioOutput* output);
  AudioOutput* output() const { return m_output; }

  // Starts one sizzle and returns at once; never reports failures.
  void play();

  // The synthesised WAV file, rendered on first access and then kept.
  const QByteArray& wav();

  static constexpr int kSampleRate = 44100;
  static constexpr int kSampleCount = 48510;  // 1.1 s
  static constexpr float kVolume = 0.6f;
  static constexpr int kFullScale = 32000;

  // The samples of the sizzle, each in [-1, 1].
  static std::vector<float> samples();
  // The samples encoded by `wavData` at `kSampleRate`.
  static QByteArray render();
  // A mono 16-bit PCM WAV file of `samples`, each scaled by `kFullScale` and truncated toward
  // zero. Values beyond [-1, 1] are clamped and NaN is written as silence.
  static QByteArray wavData(int rate, std::span<const float> samples);

 private:
  AudioOutput* m_output;
  std::vector<std::unique_ptr<SoundPlayer>> m_players;
  std::optional<QByteArray> m_wav;
};

}  // namespace emberpot
