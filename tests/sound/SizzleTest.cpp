/*
 * Tests the sizzle from its raw samples through the WAV bytes to playback. The WAV tests feed
 * small sample lists to wavData() and read the bytes back, while the render tests check the
 * complete clip's layout, range, exact bytes and loudness over time. The playback tests use a fake
 * output that records the players created on it, so they need no audio device and decide
 * themselves when a clip ends.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/fakes/FakeAudioOutput.h"
#include "sound/Sizzle.h"

using namespace emberpot;

namespace {

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
// Samples follow the 44-byte header at two bytes each, so sample 1 starts at byte 46. The index is
// not checked, so callers assert the size first.
qint16 sample(const QByteArray& wav, int i) {
  return qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i);
}

// Expects mono 16-bit PCM. The RIFF size leaves out the first 8 bytes of the file, hence 36 +
// dataSize: three samples give dataSize 6, a RIFF size of 42 and a file of 50 bytes.
void expectHeader(const QByteArray& wav, quint32 rate, quint32 dataSize) {
  ASSERT_GE(wav.size(), 44);
  EXPECT_EQ(wav.left(4), "RIFF");
  EXPECT_EQ(u32(wav, 4), 36 + dataSize);
  EXPECT_EQ(wav.mid(8, 4), "WAVE");
  EXPECT_EQ(wav.mid(12, 4), "fmt ");
  EXPECT_EQ(u32(wav, 16), 16u);
  EXPECT_EQ(u16(wav, 20), 1u);
  EXPECT_EQ(u16(wav, 22), 1u);
  EXPECT_EQ(u32(wav, 24), rate);
  EXPECT_EQ(u32(wav, 28), rate * 2);
  EXPECT_EQ(u16(wav, 32), 2u);
  EXPECT_EQ(u16(wav, 34), 16u);
  EXPECT_EQ(wav.mid(36, 4), "data");
  EXPECT_EQ(u32(wav, 40), dataSize);
  EXPECT_EQ(wav.size(), qsizetype(44 + dataSize));
}

}  // namespace

TEST(SizzleWav, EmptyIsHeaderOnly) {
  const QByteArray wav = Sizzle::wavData(44100, {});
  EXPECT_EQ(wav.size(), 44);
  expectHeader(wav, 44100, 0);
}

TEST(SizzleWav, HeaderCarriesRateAndLength) {
  const std::vector<float> samples(3, 0.0f);
  expectHeader(Sizzle::wavData(8000, samples), 8000, 6);
}

// The tiny inputs tell truncation from rounding: 0.00002 * 32000 is 0.64, which must become 0, not
// 1. Values beyond ±1, infinity included, are clamped before scaling, and NaN needs its own result
// because converting it to an integer is undefined in C++.
TEST(SizzleWav, SamplesScaleTo32000AndTruncateTowardZero) {
  const struct {
    float in;
    qint16 out;
  } cases[] = {
      {1.0f, 32000},
      {-1.0f, -32000},
      {0.5f, 16000},
      {-0.5f, -16000},
      {0.00002f, 0},
      {-0.00002f, 0},
      {0.0f, 0},
      {0.99999f, 31999},
      {-0.99999f, -31999},
      {1.0001f, 32000},
      {-7.0f, -32000},
      {std::numeric_limits<float>::infinity(), 32000},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  std::vector<float> samples;
  for (const auto& c : cases) samples.push_back(c.in);
  const QByteArray wav = Sizzle::wavData(44100, samples);
  ASSERT_EQ(wav.size(), qsizetype(44 + 2 * samples.size()));
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(sample(wav, int(i)), cases[i].out) << "sample " << cases[i].in;
  }
}

TEST(SizzleRender, FileLayout) {
  const QByteArray wav = Sizzle::render();
  // 44 header bytes plus 48510 samples of two bytes, which is 1.1 s at 44100 Hz.
  EXPECT_EQ(wav.size(), 97064);
  EXPECT_EQ(u32(wav, 4), 0x17B20u);  // 97 056
  expectHeader(wav, 44100, 97020);
}

TEST(SizzleRender, SamplesStartSilentAndStayInRange) {
  const QByteArray wav = Sizzle::render();
  ASSERT_EQ(wav.size(), 97064);
  EXPECT_EQ(sample(wav, 0), 0);
  int peak = 0;
  for (int i = 0; i < Sizzle::kSampleCount; ++i)
    peak = std::max(peak, std::abs(int(sample(wav, i))));
  EXPECT_LE(peak, 32000);
  EXPECT_GT(peak, 1000) << "the sizzle is all but silent";

  const std::vector<float> floats = Sizzle::samples();
  ASSERT_EQ(floats.size(), size_t(Sizzle::kSampleCount));
  // A NaN would fail here too, since both comparisons are false for it.
  for (float s : floats) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
}

// The bytes are fixed: any change in integer widths, rounding or the order of float operations
// shows up here, on every machine.
TEST(SizzleRender, BytesAreAlwaysTheSame) {
  const QByteArray wav = Sizzle::render();
  // A second render must match the first, so no state may carry over between calls.
  EXPECT_EQ(wav, Sizzle::render());
  EXPECT_EQ(QCryptographicHash::hash(wav, QCryptographicHash::Sha256).toHex(),
            "2573570f37504ca6705a465b76f8734b70a0a0d265027df6e9def383a6105621");
}

TEST(SizzleRender, PopsRiseOutOfTheHiss) {
  // The hiss has faded far below the third pop by 0.66 s; the pop's first cycle is loud.
  const std::vector<float> s = Sizzle::samples();
  // Largest absolute sample in the half-open span from..to, given in seconds; 0.66 to 0.70 covers
  // about 1764 samples.
  auto peakBetween = [&](double from, double to) {
    float peak = 0;
    for (int i = int(from * 44100); i < int(to * 44100); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
  };
  EXPECT_GT(peakBetween(0.66, 0.70), 2 * peakBetween(0.56, 0.65));
  EXPECT_GT(peakBetween(0.38, 0.42), 2 * peakBetween(0.28, 0.37));
}

// The output is declared before the sizzle that points to it, so it is built first and outlives
// it.
class SizzlePlay : public testing::Test {
 protected:
  FakeAudioOutput output;
  Sizzle sizzle{&output};
};

TEST_F(SizzlePlay, PlaysTheWavAtVolumeSixTenths) {
  sizzle.play();
  ASSERT_EQ(output.clips().size(), 1u);
  const auto& clip = *output.clips()[0];
  EXPECT_EQ(clip.plays, 1);
  EXPECT_TRUE(clip.playing);
  EXPECT_FLOAT_EQ(clip.volume, 0.6f);
  EXPECT_EQ(clip.wav, Sizzle::render());
}

TEST_F(SizzlePlay, RequestWhileSoundingIsDropped) {
  sizzle.play();
  sizzle.play();
  sizzle.play();
  // A dropped request must not even create a player, let alone start one.
  EXPECT_EQ(output.creations(), 1);
  ASSERT_EQ(output.clips().size(), 1u);
  EXPECT_EQ(output.clips()[0]->plays, 1);
}

TEST_F(SizzlePlay, SoundsAgainOnceTheFirstHasEnded) {
  sizzle.play();
  output.finish();
  sizzle.play();
  ASSERT_EQ(output.clips().size(), 2u);
  // The fake keeps its record of a clip after the player is gone, so clip 0 can still be
  // inspected.
  EXPECT_TRUE(output.clips()[0]->destroyed) << "a finished player is let go";
  EXPECT_FALSE(output.clips()[1]->destroyed);
  EXPECT_EQ(output.clips()[1]->plays, 1);
  EXPECT_EQ(output.clips()[0]->wav, output.clips()[1]->wav);
}

TEST_F(SizzlePlay, FailedPlayerIsIgnoredAndNextRequestTriesAgain) {
  output.setFailing(true);
  sizzle.play();
  // creations() counts attempts, clips() only the successes: one attempt and no clip means the
  // failure was met and passed over.
  EXPECT_EQ(output.creations(), 1);
  EXPECT_TRUE(output.clips().empty());
  output.setFailing(false);
  sizzle.play();
  EXPECT_EQ(output.creations(), 2);
  EXPECT_EQ(output.clips().size(), 1u);
}

TEST_F(SizzlePlay, ReplacingTheOutputLetsPlayersGo) {
  sizzle.play();
  FakeAudioOutput other;
  sizzle.setOutput(&other);
  // The old player must go at the switch itself, before anything plays on the new output.
  EXPECT_TRUE(output.clips()[0]->destroyed);
  sizzle.play();
  EXPECT_EQ(other.clips().size(), 1u);
}

TEST(SizzleShared, OneInstanceThatIsSilentWithoutOutput) {
  Sizzle& shared = Sizzle::shared();
  EXPECT_EQ(&shared, &Sizzle::shared());
  EXPECT_EQ(shared.output(), nullptr);
  shared.play();  // nothing to play on: nothing happens
  FakeAudioOutput output;
  shared.setOutput(&output);
  shared.play();
  EXPECT_EQ(output.clips().size(), 1u);
  // The shared instance outlives this test while the output is local, so it is detached before the
  // pointer would dangle.
  shared.setOutput(nullptr);
}
