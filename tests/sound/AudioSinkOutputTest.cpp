// Plays through QAudioSink into audio servers started here: a PulseAudio server with a null sink
// whose monitor is recorded, no server at all, and a server that never answers.
//
// Qt connects to the audio server once per process, on first use; ctest runs every test in a
// process of its own, so each test points PULSE_SERVER at its own server before that.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/linux/AudioSinkOutput.h"
#include "sound/Sizzle.h"

using namespace emberpot;
using namespace std::chrono_literals;

namespace {

// Waits for `done` while the main thread's events run; false when `limit` passed first.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  return true;
}

QString scratchDir(const char* name) {
  const QString dir = QDir::home().filePath(QString::fromUtf8(name));
  QDir().mkpath(dir);
  return dir;
}

// Keeps libpulse from starting a server of its own when the one named is not there.
void disableAutospawn(const QString& dir) {
  const QString conf = dir + "/client.conf";
  QFile file(conf);
  if (file.open(QIODevice::WriteOnly)) file.write("autospawn = no\n");
  qputenv("PULSE_CLIENTCONFIG", conf.toLocal8Bit());
}

// A private PulseAudio server with one null sink, reached over its own socket.
class PulseServer {
 public:
  // Empty when the server runs, else why it could not be started.
  QString start() {
    const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
    if (pulseaudio.isEmpty()) return "pulseaudio is not installed";
    if (QStandardPaths::findExecutable("parec").isEmpty()) return "parec is not installed";
    const QString dir = scratchDir("pulse");
    disableAutospawn(dir);
    m_socket = dir + "/native";
    m_server = "unix:" + m_socket;
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.start(
        pulseaudio,
        {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no", "--log-target=stderr",
         "--load=module-null-sink sink_name=emberpot_null rate=44100",
         "--load=module-native-protocol-unix auth-anonymous=1 socket=" + m_socket});
    if (!m_daemon.waitForStarted(5000))
      return "pulseaudio did not start: " + m_daemon.errorString();
    const bool ready =
        waitFor([&] { return m_daemon.state() != QProcess::Running || answers(); }, 10s);
    if (m_daemon.state() != QProcess::Running || !ready) {
      return "pulseaudio did not come up: " + QString::fromLocal8Bit(m_daemon.readAll()).trimmed();
    }
    qputenv("PULSE_SERVER", m_server.toLocal8Bit());
    return {};
  }

  ~PulseServer() {
    if (m_daemon.state() == QProcess::NotRunning) return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) m_daemon.kill();
    m_daemon.waitForFinished(2000);
  }

  QString server() const { return m_server; }

  // Runs a pactl command against this server; its output, or empty on failure.
  QByteArray pactl(const QStringList& args) const {
    QProcess p;
    p.start("pactl", QStringList{"--server=" + m_server} + args);
    if (!p.waitForFinished(5000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
  }

 private:
  bool answers() const { return !pactl({"info"}).isEmpty(); }

  QProcess m_daemon;
  QString m_socket;
  QString m_server;
};

// Records a source of the server as raw signed 16-bit mono at 44.1 kHz.
class Recorder {
 public:
  bool start(const PulseServer& server, const QString& source, const QString& file) {
    m_file = file;
    m_parec.setStandardOutputFile(file);
    m_parec.start("parec", {"--server=" + server.server(), "--device=" + source, "--format=s16le",
                            "--rate=44100", "--channels=1", "--raw", "--latency-msec=20"});
    if (!m_parec.waitForStarted(5000)) return false;
    // Only once its stream exists will it hear what comes next.
    m_started.start();
    return waitFor(
        [&] {
          return !server.pactl({"list", "short", "source-outputs"}).isEmpty();
        },
        5s);
  }

  // The monitor of a null sink delivers its data up to a couple of seconds late; waits until
  // the recording covers everything up to now (plus a margin), then stops.
  std::vector<qint16> stopOnceCaughtUp() {
    const qint64 wanted = (m_started.elapsed() + 300) * 44100 / 1000 * 2;
    waitFor([&] { return QFileInfo(m_file).size() >= wanted; }, 10s);
    m_parec.terminate();
    if (!m_parec.waitForFinished(5000)) m_parec.kill();
    m_parec.waitForFinished(2000);
    QFile f(m_file);
    std::vector<qint16> samples;
    if (!f.open(QIODevice::ReadOnly)) return samples;
    const QByteArray raw = f.readAll();
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
      samples.push_back(qFromLittleEndian<qint16>(raw.constData() + i));
    return samples;
  }

 private:
  QProcess m_parec;
  QString m_file;
  QElapsedTimer m_started;
};

// Qt keeps the audio server it reached first for the rest of the process.
bool claimAudioForThisProcess() {
  static bool claimed = false;
  return !std::exchange(claimed, true);
}

#define SKIP_UNLESS_FIRST_AUDIO_TEST()                                                       \
  if (!claimAudioForThisProcess())                                                           \
  GTEST_SKIP() << "QtMultimedia already talks to another audio server in this process; run " \
                  "each of these tests in a process of its own (ctest does)"

}  // namespace

TEST(AudioSinkOutput, SizzleReallySoundsAtSixTenthsVolume) {
  SKIP_UNLESS_FIRST_AUDIO_TEST();
  PulseServer server;
  if (const QString why = server.start(); !why.isEmpty()) {
    GTEST_SKIP() << "No audio server can run here, so real playback is not checked: "
                 << why.toStdString();
  }
  Recorder recorder;
  ASSERT_TRUE(recorder.start(server, "emberpot_null.monitor", scratchDir("rec") + "/sink.raw"))
      << "parec could not record the null sink's monitor";

  AudioSinkOutput output;
  ASSERT_TRUE(waitFor([&] { return output.device() != AudioSinkOutput::Device::searching; }, 10s));
  ASSERT_EQ(output.device(), AudioSinkOutput::Device::present)
      << "QtMultimedia found no output device on a running PulseAudio server";

  Sizzle sizzle(&output);
  sizzle.play();
  // The sink input shows up on the server while the sizzle sounds, and is gone afterwards.
  EXPECT_TRUE(waitFor(
      [&] {
        return !server.pactl({"list", "short", "sink-inputs"}).isEmpty();
      },
      5s));
  sizzle.play();  // dropped: the first still sounds
  EXPECT_TRUE(waitFor(
      [&] {
        return server.pactl({"list", "short", "sink-inputs"}).isEmpty();
      },
      10s))
      << "the stream was not closed after the sizzle";
  const std::vector<qint16> recorded = recorder.stopOnceCaughtUp();
  ASSERT_GT(recorded.size(), 44100u / 2) << "the recording is too short to judge";

  // Compare with the sizzle itself at 0.6: its peak, and how many samples stand above 1% of
  // full scale. Silence, a cut-off sizzle, a wrong volume or two sizzles all show here.
  constexpr int kLoud = 328;
  int peak = 0, loud = 0;
  for (qint16 s : recorded) {
    peak = std::max(peak, std::abs(int(s)));
    if (std::abs(int(s)) > kLoud) ++loud;
  }
  int expectedPeak = 0, expectedLoud = 0;
  for (float s : Sizzle::samples()) {
    const int level = std::abs(int(s * 32000 * 0.6f));
    expectedPeak = std::max(expectedPeak, level);
    if (level > kLoud) ++expectedLoud;
  }
  ASSERT_GT(loud, 0) << "the recording is silent";
  EXPECT_NEAR(double(peak) / expectedPeak, 1.0, 0.15)
      << "peak " << peak << ", the sizzle at 0.6 peaks at " << expectedPeak;
  EXPECT_NEAR(double(loud) / expectedLoud, 1.0, 0.25)
      << loud << " loud samples, the sizzle at 0.6 has " << expectedLoud;
}

TEST(AudioSinkOutput, NoServerMeansSilence) {
  SKIP_UNLESS_FIRST_AUDIO_TEST();
  const QString dir = scratchDir("nopulse");
  disableAutospawn(dir);
  qputenv("PULSE_SERVER", ("unix:" + dir + "/missing").toLocal8Bit());

  AudioSinkOutput output(2s);
  ASSERT_TRUE(waitFor([&] { return output.device() != AudioSinkOutput::Device::searching; }, 10s));
  EXPECT_EQ(output.device(), AudioSinkOutput::Device::absent);
  EXPECT_EQ(output.createPlayer(Sizzle::render()), nullptr);
  Sizzle sizzle(&output);
  sizzle.play();
  sizzle.play();
}

TEST(AudioSinkOutput, HangingServerNeverBlocksTheCaller) {
  SKIP_UNLESS_FIRST_AUDIO_TEST();
  // A socket that takes connections and never says a word, as a wedged server does.
  const QString path = scratchDir("hung") + "/native";
  disableAutospawn(scratchDir("hung"));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray native = path.toLocal8Bit();
  ASSERT_LT(size_t(native.size()), sizeof(addr.sun_path));
  std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(fd, 16), 0);
  qputenv("PULSE_SERVER", "unix:" + native);

  {
    AudioSinkOutput output(500ms);
    std::unique_ptr<SoundPlayer> player = output.createPlayer(Sizzle::render());
    ASSERT_NE(player, nullptr) << "while the device is still being looked for, players are made";
    player->setVolume(0.6f);
    player->play();  // returns although the audio thread is stuck
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(waitFor([&] { return !player->isPlaying(); }, 5s))
        << "a clip that cannot start must not count as sounding forever";
    EXPECT_EQ(output.device(), AudioSinkOutput::Device::absent);
    EXPECT_EQ(output.createPlayer(Sizzle::render()), nullptr);
    Sizzle sizzle(&output);
    sizzle.play();
  }  // and destroying the output does not wait for the stuck thread either
  ::close(fd);
}

TEST(AudioSinkOutput, RefusesDataThatIsNotPcmWav) {
  SKIP_UNLESS_FIRST_AUDIO_TEST();
  const QString dir = scratchDir("nopulse");
  disableAutospawn(dir);
  qputenv("PULSE_SERVER", ("unix:" + dir + "/missing").toLocal8Bit());
  AudioSinkOutput output(2s);
  QByteArray floatWav = Sizzle::render();
  qToLittleEndian<quint16>(3, floatWav.data() + 20);  // IEEE float
  QByteArray truncated = Sizzle::render().left(43);
  QByteArray oversized = Sizzle::render();
  qToLittleEndian<quint32>(0x7fffffff, oversized.data() + 40);
  const QByteArray cases[] = {QByteArray(), "not a wav file at all",   truncated, floatWav,
                              oversized,    Sizzle::wavData(44100, {})};
  for (const QByteArray& wav : cases) {
    EXPECT_EQ(output.createPlayer(wav), nullptr) << wav.left(48).toHex().toStdString();
  }
}
