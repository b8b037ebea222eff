// The Wayland clipboard reader: against a headless sway, whose clipboard a Wayland program
// holds (exact bytes, nothing copied), and against stand-ins: a compositor without the
// data-control protocol (where wl-paste must not run, as it would open a window and wait for
// the focus), one that never answers, no compositor at all, and a wl-paste that is missing or
// never answers (killed at the bound, with what it started).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/linux/UnixFd.h"
#include "platform/linux/WaylandClipboardReader.h"
#include "support/ClipboardPrinting.h"
#include "support/PrivateWaylandCompositor.h"
#include "support/TempHome.h"

using namespace emberpot;
using Outcome = ClipboardContents::Outcome;
using Formats = QList<std::pair<QString, QByteArray>>;

namespace {

const QString kGnome = QStringLiteral("x-special/gnome-copied-files");
const QString kUriList = QStringLiteral("text/uri-list");
const QByteArray kBadName = "copy\nfile:///d/bad\xFF.txt\r\nfile:///d/a%20b";

// What one read answers.
std::optional<ClipboardContents> read(ClipboardReader& reader, const QStringList& formats) {
  QObject context;
  std::optional<ClipboardContents> got;
  int answers = 0;
  reader.read(formats, &context, [&got, &answers](const ClipboardContents& contents) {
    got = contents;
    ++answers;
  });
  EXPECT_TRUE(QTest::qWaitFor([&got] { return got.has_value(); }, 20000));
  // A second answer would come right after the first.
  QTest::qWait(0);
  EXPECT_LE(answers, 1);
  return got;
}

// A compositor of the test's own: it answers a client's first requests with the globals it is
// given, or never.
class FakeCompositor {
 public:
  FakeCompositor(const QStringList& globals, bool answers)
      : m_globals(globals), m_answers(answers) {
    m_path = QFile::encodeName(m_dir.path()) + "/wayland-fake";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, m_path.constData(), size_t(m_path.size()));
    m_listening = UnixFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::bind(m_listening.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0 ||
        ::listen(m_listening.get(), 4) != 0) {
      ADD_FAILURE() << "cannot listen at " << m_path.constData();
      return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_listening.get(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { accept(); });
  }

  QByteArray path() const { return m_path; }
  int clients() const { return int(m_clients.size()); }

 private:
  static void word(QByteArray& out, quint32 value) {
    out.append(reinterpret_cast<const char*>(&value), 4);
  }

  void accept() {
    UnixFd client(::accept4(m_listening.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client) return;
    if (m_answers) {
      // The client's registry is object 2 and its sync's callback object 3, as its requests
      // (not read here) name them.
      QByteArray out;
      quint32 name = 1;
      for (const QString& global : m_globals) {
        QByteArray interface = global.toLatin1() + '\0';
        const quint32 length = quint32(interface.size());
        while (interface.size() % 4) interface.append('\0');
        word(out, 2);
        word(out, (quint32(8 + 4 + 4 + interface.size() + 4) << 16) | 0);
        word(out, name++);
        word(out, length);
        out.append(interface);
        word(out, 1);
      }
      word(out, 3);
      word(out, (12u << 16) | 0);
      word(out, 0);
      EXPECT_EQ(::send(client.get(), out.constData(), size_t(out.size()), MSG_NOSIGNAL),
                out.size());
    }
    m_clients.push_back(std::move(client));
  }

  QTemporaryDir m_dir;
  QByteArray m_path;
  QStringList m_globals;
  bool m_answers;
  UnixFd m_listening;
  std::unique_ptr<QSocketNotifier> m_notifier;
  std::vector<UnixFd> m_clients;
};

const QStringList kMutterLike{"wl_compositor", "wl_shm",
                              "wl_seat",       "wl_data_device_manager",
                              "xdg_wm_base",   "zwp_primary_selection_device_manager_v1"};
const QStringList kKWinLike = kMutterLike + QStringList{"zwlr_data_control_manager_v1"};

// A wl-paste that says what it was run with in `log`, then does what `body` says.
QString fakeTool(const QString& dir, const QByteArray& body) {
  const QString path = dir + QStringLiteral("/wl-paste");
  EXPECT_TRUE(test::writeFile(
      path, "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(dir) + "/log'\n" + body));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

QByteArray logOf(const QString& dir) {
  return test::readFile(QFile::encodeName(dir + QStringLiteral("/log")));
}

// On a compositor that does not offer data-control, wl-paste would open a window and wait for
// the focus: it is never run, and the read fails at once. The same with no compositor, or one
// that never answers (at the bound).
TEST(WaylandClipboardReader, WithoutDataControlWlPasteIsNotRun) {
  QTemporaryDir tools;
  const QString tool = fakeTool(tools.path(), "printf 'x-special/gnome-copied-files\\n'\n");
  FakeCompositor mutter(kMutterLike, true);
  FakeCompositor silent(kKWinLike, false);
  struct Case {
    const char* name;
    QByteArray display;
  };
  for (const Case& c :
       {Case{"no data-control", mutter.path()}, Case{"never answers", silent.path()},
        Case{"no compositor", QFile::encodeName(tools.path()) + "/wayland-none"}}) {
    WaylandClipboardReader reader(c.display, tool, std::chrono::milliseconds(300));
    const std::optional<ClipboardContents> got = read(reader, {kGnome});
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(got->outcome, Outcome::failed) << c.name;
    EXPECT_FALSE(got->toolMissing) << c.name;
    EXPECT_TRUE(got->formats.isEmpty()) << c.name;
  }
  EXPECT_EQ(mutter.clients(), 1);
  EXPECT_EQ(silent.clients(), 1);
  EXPECT_EQ(logOf(tools.path()), QByteArray()) << "wl-paste was run";
}

// Where the compositor offers data-control, the read goes through wl-paste: its absence is said,
// and what it gives is taken as it gives it.
TEST(WaylandClipboardReader, WithDataControlReadsThroughWlPaste) {
  FakeCompositor kwin(kKWinLike, true);
  {
    WaylandClipboardReader reader(kwin.path(), QStringLiteral("/nonexistent/wl-paste"));
    const std::optional<ClipboardContents> got = read(reader, {kGnome});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->outcome, Outcome::failed);
    EXPECT_TRUE(got->toolMissing);
  }
  QTemporaryDir tools;
  const QString tool = fakeTool(tools.path(), R"(
case "$1" in
  --list-types) printf 'UTF8_STRING\ntext/uri-list\nx-special/gnome-copied-files\n' ;;
  --no-newline) [ "$3" = text/uri-list ] && exit 1; printf 'copy\nfile:///d/bad\377.txt\r\nfile:///d/a%%20b' ;;
esac
)");
  WaylandClipboardReader reader(kwin.path(), tool);
  const std::optional<ClipboardContents> got =
      read(reader, {kUriList, kGnome, QStringLiteral("text/html")});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->outcome, Outcome::complete);
  EXPECT_EQ(got->formats, (Formats{{kGnome, kBadName}}))
      << "the format wl-paste refused is left out";
  EXPECT_EQ(logOf(tools.path()),
            "--list-types\n--no-newline --type text/uri-list\n"
            "--no-newline --type x-special/gnome-copied-files\n");
}

bool gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  // Reparented to a PID 1 that may never reap it: a zombie is gone too.
  const QByteArray stat = test::readFile("/proc/" + QByteArray::number(pid) + "/stat");
  const int close = stat.lastIndexOf(')');
  return close > 0 && stat.mid(close + 2, 1) == "Z";
}

// An owner that never sends its bytes keeps wl-paste (and the copier it starts) waiting: both
// are killed at the bound and the read says the owner did not answer, with what came before.
TEST(WaylandClipboardReader, AWlPasteThatNeverFinishesIsKilledAtTheBound) {
  FakeCompositor kwin(kKWinLike, true);
  QTemporaryDir tools;
  const QString pidFile = tools.path() + QStringLiteral("/copier");
  const QString tool = fakeTool(tools.path(), R"(
case "$1" in
  --list-types) printf 'text/uri-list\nx-special/gnome-copied-files\n' ;;
  --no-newline)
    [ "$3" = text/uri-list ] && { printf 'file:///d/a'; exit 0; }
    sleep 1000 &
    echo $! > ')" + QFile::encodeName(pidFile) + R"('
    wait ;;
esac
)");
  WaylandClipboardReader reader(kwin.path(), tool, std::chrono::milliseconds(1000));
  const std::optional<ClipboardContents> got = read(reader, {kUriList, kGnome});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->outcome, Outcome::noAnswer);
  EXPECT_EQ(got->formats, (Formats{{kUriList, "file:///d/a"}}));
  const QByteArray pid = test::readFile(QFile::encodeName(pidFile)).trimmed();
  ASSERT_FALSE(pid.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&pid] { return gone(pid_t(pid.toInt())); }, 10000))
      << "the copier lives on";
}

// A read under way when the reader goes is dropped, its wl-paste killed.
TEST(WaylandClipboardReader, AReadUnderWayEndsWithTheReader) {
  FakeCompositor kwin(kKWinLike, true);
  QTemporaryDir tools;
  const QString tool = fakeTool(tools.path(), "exec sleep 1000\n");
  QObject context;
  int answers = 0;
  {
    WaylandClipboardReader reader(kwin.path(), tool, std::chrono::hours(1));
    reader.read({kGnome}, &context, [&answers](const ClipboardContents&) { ++answers; });
    ASSERT_TRUE(QTest::qWaitFor([&tools] { return !logOf(tools.path()).isEmpty(); }, 10000));
  }
  QTest::qWait(0);
  EXPECT_EQ(answers, 0);
}

TEST(WaylandClipboardReader, SocketPathFollowsWaylandDisplay) {
  EXPECT_EQ(WaylandClipboardReader::socketPath("wayland-1", "/run/user/1000"),
            "/run/user/1000/wayland-1");
  EXPECT_EQ(WaylandClipboardReader::socketPath("", "/run/user/1000"), "/run/user/1000/wayland-0");
  EXPECT_EQ(WaylandClipboardReader::socketPath("/tmp/w/wayland-5", ""), "/tmp/w/wayland-5");
  EXPECT_EQ(WaylandClipboardReader::socketPath("wayland-1", ""), QByteArray());
}

// The real wl-paste against a real compositor with data-control.
class WaylandClipboardOnSway : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivateWaylandCompositor::available())
      GTEST_SKIP() << "sway or wl-clipboard is not installed";
    socket = sway.start();
    if (socket.isEmpty()) GTEST_SKIP() << "sway did not start";
  }

  test::PrivateWaylandCompositor sway;
  QByteArray socket;
};

TEST_F(WaylandClipboardOnSway, AWaylandProgramsCopyIsReadByteForByte) {
  ASSERT_TRUE(sway.copy(kGnome.toLatin1(), kBadName));
  WaylandClipboardReader reader(socket);
  for (const QStringList& asked : {QStringList{kUriList, kGnome}, QStringList{}}) {
    const std::optional<ClipboardContents> got = read(reader, asked);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->outcome, Outcome::complete);
    EXPECT_EQ(got->formats, (Formats{{kGnome, kBadName}})) << qPrintable(asked.join(' '));
  }
}

TEST_F(WaylandClipboardOnSway, NothingCopiedHasNoOwner) {
  WaylandClipboardReader reader(socket);
  const std::optional<ClipboardContents> got = read(reader, {kGnome});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->outcome, Outcome::noOwner);
}

}  // namespace
