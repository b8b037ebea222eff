// The Delete capture's copy of the file manager's selection, with Qt on an X server of this
// process's own: the user's clipboard is saved, Ctrl+C goes to a stand-in file manager, its
// list is read and the clipboard given back. Owners that answer late or never hold up neither
// the event loop nor the capture.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "TypedClipboardOwner.h"
#include "common/FileUrl.h"
#include "platform/linux/X11ClipboardFetch.h"
#include "platform/linux/X11ClipboardReader.h"
#include "platform/linux/X11FileManagerSelection.h"
#include "platform/linux/X11Keyboard.h"
#include "platform/linux/XcbReply.h"
#include "support/ClipboardOwner.h"

using namespace emberpot;
using test::ClipboardOwner;
using test::TypedClipboardOwner;
using Answers = ClipboardOwner::Answers;

namespace {

// Started while the program loads, before the test main makes the application, so that Qt's
// xcb platform opens it: synthetic keys and the clipboard belong to the whole display, which
// this process must have to itself.
class ProcessDisplay {
 public:
  ProcessDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_server = ::fork();
    if (m_server == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    char c = 0;
    while (m_server > 0 && ::poll(&readable, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 &&
           c != '\n')
      number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    m_name = ":" + number;
    ::setenv("DISPLAY", m_name.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  ~ProcessDisplay() {
    if (m_server <= 0) return;
    ::kill(m_server, SIGTERM);
    ::waitpid(m_server, nullptr, 0);
  }

  QString name() const { return QString::fromStdString(m_name); }

 private:
  pid_t m_server = -1;
  std::string m_name;
};

const ProcessDisplay processDisplay;

const QByteArray kGnome = "x-special/gnome-copied-files";
const QList<QUrl> kFiles{FileUrl::fromPath("/home/u/a"), FileUrl::fromPath("/home/u/b c")};
const QByteArray kCopied = "copy\nfile:///home/u/a\nfile:///home/u/b%20c\n";

struct CaptureCase {
  const char* name;
  std::optional<ClipboardOwner::Script> before;       // the user's clipboard; none: empty
  std::optional<ClipboardOwner::Script> fileManager;  // none: nothing takes Ctrl+C
  std::optional<SelectionResult> result;
  // What the clipboard offers as text afterwards; none: nothing is on it.
  std::optional<QByteArray> after;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

const ClipboardOwner::Script kText{{{"UTF8_STRING", "held before"}, {"text/html", "<i>held</i>"}}};
constexpr std::chrono::milliseconds kLate{4500};
ClipboardOwner::Script stubborn(Answers answers) { return {kText.formats, answers, kLate}; }
ClipboardOwner::Script fileManager(Answers answers = Answers::everything) {
  return {{{kGnome, kCopied}, {"text/uri-list", "file:///home/u/a\r\nfile:///home/u/b%20c\r\n"}},
          answers,
          kLate,
          true};
}

class CopiedSelection : public ::testing::TestWithParam<CaptureCase> {
 protected:
  void SetUp() override {
    if (processDisplay.name().isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "Xvfb did not start";
    // What the last case gave back is this process's own.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return clipboard()->outcome == ClipboardContents::Outcome::noOwner; }, 10000));
  }

  // The clipboard as a paste would find it, read as another program does.
  std::optional<ClipboardContents> clipboard() {
    X11ClipboardReader reader(processDisplay.name().toLatin1());
    QObject context;
    std::optional<ClipboardContents> got;
    reader.read({"UTF8_STRING", "text/html"}, &context,
                [&got](const ClipboardContents& c) { got = c; });
    EXPECT_TRUE(QTest::qWaitFor([&got] { return got.has_value(); }, 10000));
    return got;
  }
};

TEST_P(CopiedSelection, ReadsTheListAndGivesTheClipboardBack) {
  const CaptureCase& c = GetParam();
  std::optional<std::optional<SelectionResult>> answer;
  // When an owner leaves a request waiting, a call is queued to the event loop: it must run
  // while the capture waits (for an owner of the user's clipboard, only the list of formats is
  // waited for), before that owner is asked anything more.
  QObject events;
  QList<bool> ranWhileWaiting;
  ClipboardOwner before;
  ClipboardOwner manager;
  const auto watched = [&](ClipboardOwner::Script script, ClipboardOwner& owner) {
    const bool listed = script.answers == Answers::targetsOnly;
    script.whenKeptWaiting = [&events, &ranWhileWaiting, &answer, &owner, listed] {
      QMetaObject::invokeMethod(
          &events,
          [&ranWhileWaiting, &answer, &owner, waiting = owner.requests(), listed] {
            ranWhileWaiting.append(listed || (!answer && owner.requests() == waiting));
          },
          Qt::QueuedConnection);
    };
    return script;
  };
  if (c.before) {
    ASSERT_TRUE(before.start(processDisplay.name(), watched(*c.before, before)));
  }
  if (c.fileManager) {
    ASSERT_TRUE(manager.start(processDisplay.name(), watched(*c.fileManager, manager)));
  }

  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  ASSERT_EQ(selection.automation(), AutomationStatus::granted)
      << selection.missingForAutomation().toStdString();
  QObject context;
  selection.selection(&context, [&answer](const std::optional<SelectionResult>& a) { answer = a; });
  ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000));
  EXPECT_EQ(*answer, c.result);
  QCoreApplication::processEvents();
  const qsizetype stubborn = (c.before && c.before->answers != Answers::everything) +
                             (c.fileManager && c.fileManager->answers != Answers::everything);
  EXPECT_EQ(ranWhileWaiting, QList<bool>(stubborn, true))
      << "the event loop ran while an owner kept the capture waiting";
  if (c.before && c.before->answers != Answers::everything) {
    // Every format is asked for at once, and nothing after that.
    const int unanswered =
        c.before->answers == Answers::targetsOnly ? int(c.before->formats.size()) : 1;
    EXPECT_EQ(before.requests(), before.answered() + unanswered)
        << "after the requests it left unanswered it was given up";
  }

  if (!c.fileManager) {
    EXPECT_EQ(before.owns(), c.before.has_value())
        << "nothing was copied: the clipboard stays as it was";
    return;
  }
  if (c.after) {
    const std::optional<ClipboardContents> now = clipboard();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->data("UTF8_STRING"), *c.after);
    EXPECT_EQ(now->data("text/html"), "<i>held</i>");
  } else {
    // An owner that listed formats it never gave leaves a clipboard that waits for them until
    // the save gives up.
    std::optional<ClipboardContents> now;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          now = clipboard();
          return now && now->outcome == ClipboardContents::Outcome::noOwner;
        },
        30000))
        << "the copied files do not stay on the clipboard";
  }
}

// Whatever the user had copied comes back byte for byte, each format under its own name: text,
// a picture and a file list of their own (with a name that is not UTF-8).
TEST_F(CopiedSelection, EveryFormatOfTheUsersClipboardComesBackAsItWas) {
  QByteArray png(2048, '\0');
  for (qsizetype i = 0; i < png.size(); ++i) png[i] = char(i * 37 + 11);
  png.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
  const QList<std::pair<QByteArray, QByteArray>> held{
      {"UTF8_STRING", "notes \xC3\xA9t\xC3\xA9"},
      {"COMPOUND_TEXT", "notes \x1b-A\xE9t\xE9"},
      {"image/png", png},
      {"application/x-kde-something", QByteArray("\0\1\2", 3)},
      {kGnome, "cut\nfile:///home/u/mine%FF.txt"},
      {"text/uri-list", "file:///home/u/mine\xFF.txt\r\n"}};
  ClipboardOwner before;
  ClipboardOwner manager;
  ASSERT_TRUE(before.start(processDisplay.name(), ClipboardOwner::Script{held}));
  ASSERT_TRUE(manager.start(processDisplay.name(), fileManager()));

  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  QObject context;
  std::optional<std::optional<SelectionResult>> answer;
  selection.selection(&context, [&answer](const std::optional<SelectionResult>& a) { answer = a; });
  ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000));
  EXPECT_EQ(*answer, SelectionResult(kFiles));

  X11ClipboardReader reader(processDisplay.name().toLatin1());
  std::optional<ClipboardContents> now;
  reader.read({}, &context, [&now](const ClipboardContents& c) { now = c; });
  ASSERT_TRUE(QTest::qWaitFor([&now] { return now.has_value(); }, 10000));
  ASSERT_EQ(now->outcome, ClipboardContents::Outcome::complete);
  QStringList heldNames;
  for (const auto& [format, bytes] : held) {
    heldNames.append(QString::fromLatin1(format));
    EXPECT_TRUE(now->has(QString::fromLatin1(format))) << format.constData();
    EXPECT_EQ(now->data(QString::fromLatin1(format)), bytes) << format.constData();
  }
  // Nothing added: the text is not offered again under names it did not have.
  QStringList names;
  for (const auto& [format, bytes] : now->formats) names.append(format);
  names.sort();
  heldNames.sort();
  EXPECT_EQ(names.join(", ").toStdString(), heldNames.join(", ").toStdString());
}

}  // namespace

namespace {

// The clipboard as another program finds it: every target it lists, and for each the type, unit
// size and bytes of its answer (by name).
struct Snapshot {
  QList<QByteArray> targets;  // content targets, in the owner's order
  QList<TypedClipboardOwner::Format> answers;
};

Snapshot snapshot(const QString& display) {
  xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
  const auto name = [c](xcb_atom_t atom) {
    const XcbReply<xcb_get_atom_name_reply_t> reply =
        xcbReply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    return reply ? QByteArray(xcb_get_atom_name_name(reply.get()),
                              xcb_get_atom_name_name_length(reply.get()))
                 : QByteArray();
  };
  Snapshot out;
  const auto until = X11ClipboardFetch::Clock::now() + std::chrono::seconds(20);
  X11ClipboardFetch(display.toLatin1(), until)
      .save(
          until,
          [&](ClipboardContents::Outcome, const QList<xcb_atom_t>& targets) {
            for (xcb_atom_t t : targets) out.targets.append(name(t));
          },
          [&](xcb_atom_t target, std::optional<X11ClipboardFetch::Item> item) {
            if (item)
              out.answers.append({name(target), name(item->type), item->format, item->bytes});
          });
  xcb_disconnect(c);
  // In the owner's order, whatever order they came in.
  std::stable_sort(out.answers.begin(), out.answers.end(), [&out](const auto& a, const auto& b) {
    return out.targets.indexOf(a.target) < out.targets.indexOf(b.target);
  });
  return out;
}

QByteArray noise(qsizetype size, int seed) {
  QByteArray out(size, '\0');
  uint32_t x = uint32_t(seed) * 2654435761u + 1;
  for (qsizetype i = 0; i < size; ++i) {
    x = x * 1664525u + 1013904223u;
    out[i] = char(x >> 24);
  }
  return out;
}

// What a toolkit offers for a large picture and some text: one encoding under several names,
// data too large for one request, text in the old encodings with their own types.
QList<TypedClipboardOwner::Format> richClipboard() {
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + noise(6 << 20, 1);
  const QByteArray bmp = "BM" + noise(3 << 20, 2);
  QByteArray wide(64, '\0');
  for (int i = 0; i < 64; ++i) wide[i] = char(i * 7);
  return {{"image/png", "image/png", 8, png},
          {"image/bmp", "image/bmp", 8, bmp},
          {"image/x-bmp", "image/x-bmp", 8, bmp},
          {"image/jpeg", "image/jpeg", 8, noise(300000, 3)},
          {"UTF8_STRING", "UTF8_STRING", 8, "caf\xC3\xA9"},
          {"STRING", "STRING", 8, "caf\xE9"},
          {"TEXT", "COMPOUND_TEXT", 8, "caf\x1b-A\xE9"},
          {"COMPOUND_TEXT", "COMPOUND_TEXT", 8, "caf\x1b-A\xE9"},
          {"text/uri-list", "text/uri-list", 8, "file:///home/u/caf%E9.png\r\n"},
          {"application/x-sixteen", "INTEGER", 16, wide},
          {"application/x-thirty-two", "CARDINAL", 32, wide}};
}

}  // namespace

namespace emberpot::test {
void PrintTo(const TypedClipboardOwner::Format& f, std::ostream* os) {
  *os << f.target.constData() << " as " << f.type.constData() << "/" << f.format << ", "
      << f.bytes.size() << " bytes";
}
bool operator==(const TypedClipboardOwner::Format& a, const TypedClipboardOwner::Format& b) {
  return a.target == b.target && a.type == b.type && a.format == b.format && a.bytes == b.bytes;
}
}  // namespace emberpot::test

namespace {

std::optional<SelectionResult> capture(X11FileManagerSelection& selection) {
  QObject context;
  std::optional<std::optional<SelectionResult>> answer;
  selection.selection(&context, [&answer](const std::optional<SelectionResult>& a) { answer = a; });
  EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000));
  return answer.value_or(std::nullopt);
}

// Another program then finds every target the owner offered, each with the type, unit size and
// bytes it had, and nothing else: no target added, none re-encoded, the large ones whole.
TEST_F(CopiedSelection, EveryTargetComesBackWithItsTypeAndBytes) {
  const QList<TypedClipboardOwner::Format> held = richClipboard();
  TypedClipboardOwner before;
  ClipboardOwner manager;
  ASSERT_TRUE(before.start(processDisplay.name(), held));
  ASSERT_TRUE(manager.start(processDisplay.name(), fileManager()));

  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  EXPECT_EQ(capture(selection), SelectionResult(kFiles));
  EXPECT_FALSE(before.owns());

  const Snapshot now = snapshot(processDisplay.name());
  QList<QByteArray> names;
  for (const auto& f : held) names.append(f.target);
  EXPECT_EQ(now.targets, names);
  EXPECT_EQ(now.answers, held);
}

// An owner that lists a format and never gives it: the clipboard is the user's again at once,
// and once the save has given up on that one, what did come is all it offers.
TEST_F(CopiedSelection, WhatTheOwnerNeverGaveIsLeftOutAndTheRestServed) {
  QList<TypedClipboardOwner::Format> held = richClipboard();
  held.insert(1, {"image/tiff", "image/tiff", 8, "II*", true});
  TypedClipboardOwner before;
  ClipboardOwner manager;
  ASSERT_TRUE(before.start(processDisplay.name(), held));
  ASSERT_TRUE(manager.start(processDisplay.name(), fileManager()));

  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  EXPECT_EQ(capture(selection), SelectionResult(kFiles));

  held.removeAt(1);
  QList<QByteArray> names;
  for (const auto& f : held) names.append(f.target);
  Snapshot now;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        now = snapshot(processDisplay.name());
        return !now.targets.contains("image/tiff");
      },
      30000));
  EXPECT_EQ(now.targets, names);
  EXPECT_EQ(now.answers, held);
}

// A second Delete while the first one's clipboard is served: it is saved from us, as from any
// owner, and comes back the same.
TEST_F(CopiedSelection, TheClipboardGivenBackIsGivenBackAgain) {
  const QList<TypedClipboardOwner::Format> held = richClipboard();
  TypedClipboardOwner before;
  ASSERT_TRUE(before.start(processDisplay.name(), held));
  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  for (int round = 0; round < 2; ++round) {
    ClipboardOwner manager;
    ASSERT_TRUE(manager.start(processDisplay.name(), fileManager()));
    EXPECT_EQ(capture(selection), SelectionResult(kFiles)) << round;
  }
  const Snapshot now = snapshot(processDisplay.name());
  EXPECT_EQ(now.answers, held);
}

// Raw ICCCM requests of the clipboard given back: MULTIPLE converts each pair into its own
// property and marks the one it cannot convert, TIMESTAMP is a 32-bit INTEGER.
class RawRequestor {
 public:
  explicit RawRequestor(const QString& display)
      : m_c(xcb_connect(display.toLatin1().constData(), nullptr)) {
    m_window = xcb_generate_id(m_c);
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window,
                      xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  }
  ~RawRequestor() { xcb_disconnect(m_c); }

  xcb_atom_t atom(const QByteArray& name) {
    const XcbReply<xcb_intern_atom_reply_t> r = xcbReply(xcb_intern_atom_reply(
        m_c, xcb_intern_atom(m_c, 0, uint16_t(name.size()), name.constData()), nullptr));
    return r ? r->atom : XCB_NONE;
  }
  void set(xcb_atom_t property, xcb_atom_t type, const QList<xcb_atom_t>& values) {
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, property, type, 32,
                        uint32_t(values.size()), values.constData());
  }
  // The property the answer names (none when refused or no answer came).
  xcb_atom_t convert(xcb_atom_t target, xcb_atom_t property) {
    xcb_convert_selection(m_c, m_window, atom("CLIPBOARD"), target, property, XCB_CURRENT_TIME);
    xcb_flush(m_c);
    for (;;) {
      pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
      while (xcb_generic_event_t* raw = xcb_poll_for_event(m_c)) {
        const XcbReply<xcb_generic_event_t> e = xcbReply(raw);
        if ((e->response_type & 0x7f) == XCB_SELECTION_NOTIFY)
          return reinterpret_cast<const xcb_selection_notify_event_t*>(e.get())->property;
      }
      if (::poll(&fd, 1, 20000) <= 0) return XCB_NONE;
    }
  }
  TypedClipboardOwner::Format property(xcb_atom_t property) {
    const XcbReply<xcb_get_property_reply_t> r = xcbReply(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
        nullptr));
    if (!r) return {};
    const XcbReply<xcb_get_atom_name_reply_t> type =
        xcbReply(xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, r->type), nullptr));
    return {{},
            type ? QByteArray(xcb_get_atom_name_name(type.get()),
                              xcb_get_atom_name_name_length(type.get()))
                 : QByteArray(),
            r->format,
            QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())),
                       xcb_get_property_value_length(r.get()))};
  }

 private:
  xcb_connection_t* m_c;
  xcb_window_t m_window = XCB_NONE;
};

TEST_F(CopiedSelection, TheClipboardGivenBackAnswersMultipleAndTimestamp) {
  TypedClipboardOwner before;
  ClipboardOwner manager;
  ASSERT_TRUE(before.start(processDisplay.name(), richClipboard()));
  ASSERT_TRUE(manager.start(processDisplay.name(), fileManager()));
  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  EXPECT_EQ(capture(selection), SelectionResult(kFiles));

  RawRequestor r(processDisplay.name());
  const xcb_atom_t pairs = r.atom("_TEST_PAIRS"), one = r.atom("_TEST_ONE"),
                   two = r.atom("_TEST_TWO"), three = r.atom("_TEST_THREE");
  r.set(pairs, r.atom("ATOM_PAIR"),
        {r.atom("STRING"), one, r.atom("image/never-offered"), two, r.atom("TEXT"), three});
  ASSERT_EQ(r.convert(r.atom("MULTIPLE"), pairs), pairs);
  const TypedClipboardOwner::Format list = r.property(pairs);
  EXPECT_EQ(list.type, "ATOM_PAIR");
  QList<xcb_atom_t> answered(list.bytes.size() / 4);
  std::memcpy(answered.data(), list.bytes.constData(), size_t(answered.size()) * 4);
  EXPECT_EQ(answered, (QList<xcb_atom_t>{r.atom("STRING"), one, r.atom("image/never-offered"),
                                         XCB_NONE, r.atom("TEXT"), three}));
  EXPECT_EQ(r.property(one), (TypedClipboardOwner::Format{{}, "STRING", 8, "caf\xE9"}));
  EXPECT_EQ(r.property(three),
            (TypedClipboardOwner::Format{{}, "COMPOUND_TEXT", 8, "caf\x1b-A\xE9"}));

  const xcb_atom_t stamp = r.atom("_TEST_STAMP");
  ASSERT_EQ(r.convert(r.atom("TIMESTAMP"), stamp), stamp);
  const TypedClipboardOwner::Format time = r.property(stamp);
  EXPECT_EQ(time.type, "INTEGER");
  EXPECT_EQ(time.format, 32);
  EXPECT_EQ(time.bytes.size(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, CopiedSelection,
    ::testing::Values(
        CaptureCase{"ClipboardComesBack", kText, fileManager(), SelectionResult(kFiles),
                    "held before"},
        CaptureCase{"EmptyClipboardStaysEmpty", std::nullopt, fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        // Nothing of theirs can be saved: the capture goes on without it.
        CaptureCase{"OwnerThatNeverAnswers", stubborn(Answers::never), fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        CaptureCase{"OwnerThatOnlyListsItsFormats", stubborn(Answers::targetsOnly), fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        CaptureCase{"OwnerThatAnswersLate", stubborn(Answers::late), fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        CaptureCase{"FileManagerThatDoesNotAnswer", kText, fileManager(Answers::never),
                    SelectionResult(std::unexpected(SelectionError::failed)), "held before"},
        CaptureCase{"FileManagerThatAnswersLate", kText, fileManager(Answers::late),
                    SelectionResult(std::unexpected(SelectionError::failed)), "held before"},
        CaptureCase{"NothingTakesTheCopy", kText, std::nullopt, std::nullopt, "held before"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
