#include "platform/linux/AudioSinkOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

namespace emberpot {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// State handed between the main thread and the audio thread. The main thread only reads the
// atomics; the device itself is used on the audio thread alone.
struct AudioSinkOutput::Shared {
  milliseconds openTimeout{};
  Clock::time_point searchDeadline;
  std::atomic<Device> device{Device::searching};
  QAudioDevice audioDevice;  // audio thread only

  // The object that carries work onto the audio thread; null once the output is gone.
  std::mutex contextMutex;
  QObject* context = nullptr;

  bool post(std::function<void()> work) {
    std::lock_guard lock(contextMutex);
    if (!context) return false;
    return QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
  }
};

namespace {

// Off unless asked for (QT_LOGGING_RULES="org.emberpot.Emberpot.sound.debug=true"): says which
// output the sounds go to, or that there is none, once the search for it has ended.
Q_LOGGING_CATEGORY(lcSound, "org.emberpot.Emberpot.sound", QtInfoMsg)

// How long a clip's end takes to come out of the speakers after its data was handed over.
constexpr milliseconds kOutputTail(250);

struct Pcm {
  QAudioFormat format;
  QByteArray data;
};

// Reads the format and the sample data of a RIFF WAV file of integer PCM.
std::optional<Pcm> parseWav(const QByteArray& wav) {
  const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
  const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
  if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return std::nullopt;
  std::optional<QAudioFormat> format;
  qsizetype at = 12;
  while (at + 8 <= wav.size()) {
    const QByteArray id = wav.mid(at, 4);
    const qsizetype size = u32(at + 4);
    const qsizetype body = at + 8;
    if (size > wav.size() - body) return std::nullopt;
    if (id == "fmt ") {
      if (size < 16 || u16(body) != 1) return std::nullopt;
      const int channels = u16(body + 2);
      const int rate = int(u32(body + 4));
      const int bits = u16(body + 14);
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return std::nullopt;
      QAudioFormat f;
      f.setChannelCount(channels);
      f.setSampleRate(rate);
      switch (bits) {
        case 8:
          f.setSampleFormat(QAudioFormat::UInt8);
          break;
        case 16:
          f.setSampleFormat(QAudioFormat::Int16);
          break;
        case 32:
          f.setSampleFormat(QAudioFormat::Int32);
          break;
        default:
          return std::nullopt;
      }
      format = f;
    } else if (id == "data") {
      if (!format) return std::nullopt;
      const QByteArray data = wav.mid(body, size);
      if (data.size() % format->bytesPerFrame() != 0) return std::nullopt;
      return Pcm{*format, data};
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

class AudioSinkPlayer final : public SoundPlayer {
 public:
  enum class Phase { idle, starting, sounding, done };

  AudioSinkPlayer(std::shared_ptr<AudioSinkOutput::Shared> output, Pcm pcm)
      : m_output(std::move(output)), m_pcm(std::move(pcm)), m_phase(std::make_shared<State>()) {}

  void setVolume(float volume) override { m_volume = volume; }

  void play() override {
    if (m_phase->value == Phase::starting || m_phase->value == Phase::sounding) return;
    const milliseconds length(m_pcm.format.durationForBytes(qint32(m_pcm.data.size())) / 1000);
    const Clock::time_point startBy = Clock::now() + m_output->openTimeout;
    // However the audio server behaves, a clip that has not started by `startBy` never will,
    // and one that has is over by `m_over`.
    m_startBy = startBy;
    m_over = startBy + length + kOutputTail + milliseconds(1500);
    m_phase->value = Phase::starting;
    auto output = m_output;
    auto state = m_phase;
    auto pcm = m_pcm;
    const float volume = m_volume;
    const bool posted = m_output->post([output, state, pcm, volume, startBy, length] {
      start(*output, state, pcm, volume, startBy, length);
    });
    if (!posted) m_phase->value = Phase::done;
  }

  bool isPlaying() const override {
    switch (m_phase->value) {
      case Phase::starting:
        return Clock::now() < m_startBy;
      case Phase::sounding:
        return Clock::now() < m_over;
      case Phase::idle:
      case Phase::done:
        break;
    }
    return false;
  }

 private:
  struct State {
    std::atomic<Phase> value{Phase::idle};
  };

  // Runs on the audio thread, after the device search (the thread's queue keeps that order).
  static void start(AudioSinkOutput::Shared& output, const std::shared_ptr<State>& state,
                    const Pcm& pcm, float volume, Clock::time_point startBy, milliseconds length) {
    // A clip that could not start in time is dropped rather than played late.
    if (output.device != AudioSinkOutput::Device::present || Clock::now() > startBy ||
        !output.audioDevice.isFormatSupported(pcm.format)) {
      state->value = Phase::done;
      return;
    }
    auto* sink = new QAudioSink(output.audioDevice, pcm.format, output.context);
    auto* buffer = new QBuffer(sink);
    buffer->setData(pcm.data);
    buffer->open(QIODevice::ReadOnly);
    sink->setVolume(volume);

    auto finish = [sink, state] {
      if (state->value == Phase::done) return;
      state->value = Phase::done;
      sink->disconnect();
      sink->stop();
      sink->deleteLater();
    };
    // PulseAudio tells a pulled stream nothing about its end until the server runs dry, which
    // a sink with a long buffer does late or never. So the clip is over once all its data is
    // handed over and its length, plus a little output latency, has passed since it started.
    auto sounding = std::make_shared<QElapsedTimer>();
    auto* poll = new QTimer(sink);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, sink, [buffer, sounding, length, finish] {
      if (buffer->atEnd() && sounding->elapsed() >= (length + kOutputTail).count()) finish();
    });
    QObject::connect(
        sink, &QAudioSink::stateChanged, sink, [state, sounding, poll, finish](QAudio::State s) {
          switch (s) {
            case QAudio::ActiveState:
              if (state->value != Phase::starting) break;
              state->value = Phase::sounding;
              sounding->start();
              poll->start();
              break;
            case QAudio::IdleState:  // ran dry: the poll decides whether that is the end
              break;
            case QAudio::StoppedState:
            case QAudio::SuspendedState:
              finish();
              break;
          }
        });
    // A stream that never gets going, or never ends, must not linger.
    QTimer::singleShot(length + kOutputTail + milliseconds(1500), sink, finish);
    sink->start(buffer);
    if (sink->error() != QAudio::NoError) finish();
  }

  std::shared_ptr<AudioSinkOutput::Shared> m_output;
  Pcm m_pcm;
  float m_volume = 1.0f;
  std::shared_ptr<State> m_phase;
  Clock::time_point m_startBy;
  Clock::time_point m_over;
};

// Without an audio server the cauldron is silent, as it is without an output device; Qt's audio
// backend says so on every launch nevertheless. That one message is dropped, all others pass.
QtMessageHandler g_nextHandler = nullptr;

void quietAboutNoServer(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg &&
      message == QLatin1String("PulseAudioService: pa_context_connect() failed"))
    return;
  g_nextHandler(type, context, message);  // Qt hands out its default handler when none was set
}

void silenceNoServerMessage() {
  static std::once_flag once;
  std::call_once(once, [] { g_nextHandler = qInstallMessageHandler(quietAboutNoServer); });
}

}  // namespace

AudioSinkOutput::AudioSinkOutput(milliseconds openTimeout)
    : m_shared(std::make_shared<Shared>()), m_thread(new QThread) {
  silenceNoServerMessage();
  m_shared->openTimeout = openTimeout;
  m_shared->searchDeadline = Clock::now() + openTimeout;
  m_thread->setObjectName(QStringLiteral("org.emberpot.Emberpot.audio"));
  auto* context = new QObject;
  context->moveToThread(m_thread);
  QObject::connect(m_thread, &QThread::finished, context, &QObject::deleteLater);
  m_shared->context = context;
  m_thread->start();
  m_shared->post([shared = m_shared] {
    // Asking for the device connects to the audio server, which is what may hang.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    shared->audioDevice = device;
    shared->device = device.isNull() ? Device::absent : Device::present;
    qCDebug(lcSound) << "output device:"
                     << (device.isNull() ? QStringLiteral("none") : device.description());
  });
}

AudioSinkOutput::~AudioSinkOutput() {
  {
    std::lock_guard lock(m_shared->contextMutex);
    m_shared->context = nullptr;
  }
  m_thread->quit();
  // A thread stuck in the audio server cannot be stopped; leave it to the end of the process
  // rather than wait for it.
  if (m_thread->wait(std::chrono::duration_cast<milliseconds>(m_shared->openTimeout).count()))
    delete m_thread;
}

AudioSinkOutput::Device AudioSinkOutput::device() const {
  const Device device = m_shared->device;
  if (device == Device::searching && Clock::now() > m_shared->searchDeadline) return Device::absent;
  return device;
}

std::unique_ptr<SoundPlayer> AudioSinkOutput::createPlayer(const QByteArray& wav) {
  std::optional<Pcm> pcm = parseWav(wav);
  if (!pcm || pcm->data.isEmpty()) return nullptr;
  if (device() == Device::absent) return nullptr;
  return std::make_unique<AudioSinkPlayer>(m_shared, std::move(*pcm));
}

}  // namespace emberpot
