#include "sound/Sizzle.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/AudioOutput.h"
#include "platform/SoundPlayer.h"

namespace emberpot {

namespace {

// 64-bit xorshift; the fixed seed makes every run sound, and encode, the same.
class Noise {
 public:
  double unit() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return double(m_state >> 11) / 9007199254740992.0;  // 2^53
  }

 private:
  std::uint64_t m_state = 0xA4F2681C98984687ull;
};

struct Pop {
  double start;
  double frequency;
};
constexpr Pop kPops[] = {{0.12, 520}, {0.38, 410}, {0.66, 640}};
constexpr double kPopLength = 0.09;

void putU32(QByteArray& out, std::uint32_t v) {
  char bytes[4];
  qToLittleEndian(v, bytes);
  out.append(bytes, 4);
}

void putU16(QByteArray& out, std::uint16_t v) {
  char bytes[2];
  qToLittleEndian(v, bytes);
  out.append(bytes, 2);
}

}  // namespace

Sizzle& Sizzle::shared() {
  static Sizzle instance;
  return instance;
}

Sizzle::Sizzle(AudioOutput* output) : m_output(output) {}

Sizzle::~Sizzle() = default;

void Sizzle::setOutput(AudioOutput* output) {
  m_players.clear();
  m_output = output;
}

void Sizzle::play() {
  std::erase_if(m_players, [](const auto& player) { return !player->isPlaying(); });
  if (!m_players.empty()) return;
  if (!m_output) return;
  std::unique_ptr<SoundPlayer> player = m_output->createPlayer(wav());
  if (!player) return;
  player->setVolume(kVolume);
  player->play();
  m_players.push_back(std::move(player));
}

const QByteArray& Sizzle::wav() {
  if (!m_wav) m_wav = render();
  return *m_wav;
}

std::vector<float> Sizzle::samples() {
  std::vector<float> out(kSampleCount);
  Noise noise;
  float y = 0;
  for (int i = 0; i < kSampleCount; ++i) {
    const double t = double(i) / 44100.0;
    // White noise through a one-pole low-pass: a hiss.
    const float x = float(2.0 * noise.unit() - 1.0);
    y = y + (x - y) * 0.18f;
    // 40 ms linear attack into an exponential decay.
    const double e = std::min(t / 0.04, 1.0) * std::exp(-3.2 * t);
    float v = y * float(e) * 0.8f;
    // Each pop fades out linearly over 90 ms while its pitch sinks.
    for (const Pop& pop : kPops) {
      if (pop.start <= t && t < pop.start + kPopLength) {
        const double dt = t - pop.start;
        const double q = dt / kPopLength;
        const double p =
            (1 - q) * std::sin(dt * (1 - 0.6 * q) * pop.frequency * (2 * std::numbers::pi)) * 0.35;
        v = v + float(p);
      }
    }
    out[i] = std::clamp(v, -1.0f, 1.0f);
  }
  return out;
}

QByteArray Sizzle::render() {
  const std::vector<float> s = samples();
  return wavData(kSampleRate, s);
}

QByteArray Sizzle::wavData(int rate, std::span<const float> samples) {
  const std::uint32_t dataSize = std::uint32_t(2 * samples.size());
  QByteArray out;
  out.reserve(44 + qsizetype(dataSize));
  out.append("RIFF", 4);
  putU32(out, 36 + dataSize);
  out.append("WAVE", 4);
  out.append("fmt ", 4);
  putU32(out, 16);
  putU16(out, 1);  // integer PCM
  putU16(out, 1);  // mono
  putU32(out, std::uint32_t(rate));
  putU32(out, std::uint32_t(rate) * 2);
  putU16(out, 2);
  putU16(out, 16);
  out.append("data", 4);
  putU32(out, dataSize);
  out.resize(44 + qsizetype(dataSize));
  char* at = out.data() + 44;
  for (float s : samples) {
    // Out-of-range values would overflow the 16-bit sample, NaN has no value at all.
    if (std::isnan(s)) s = 0;
    s = std::clamp(s, -1.0f, 1.0f);
    // Truncates toward zero; the full scale is 32000 so that 1.0 never reaches the rails.
    qToLittleEndian(std::int16_t(s * float(kFullScale)), at);
    at += 2;
  }
  return out;
}

}  // namespace emberpot
