// Files named by the clipboard or a drop reach the real Bin, or are dissolved, by the exact
// bytes their URIs encode. Beside "bad\xFF.txt" lies "bad\uFFFD.txt", the file a reading through
// text would choose instead; and a URI that names no file exactly touches nothing and says why.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "app/IntakePipeline.h"
#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "common/RawMimeData.h"
#include "dock/DropUrls.h"
#include "menubar/ClipboardFiles.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "records/Settings.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;

namespace {

// A source of files, given a file's URI (and its path, for paths as text).
struct Source {
  const char* name;
  std::function<QList<QUrl>(const QByteArray& uri, const QByteArray& path)> read;
};

QList<QUrl> fromMime(const QString& format, const QByteArray& bytes, bool drop) {
  const RawMimeData data(format, bytes);
  return drop ? DropUrls::read(data) : ClipboardFiles::read(data);
}

const Source kClipboardGnomeList{
    "ClipboardGnomeList", [](const QByteArray& uri, const QByteArray&) {
      return fromMime("x-special/gnome-copied-files", "copy\n" + uri + "\n", false);
    }};
const Source kClipboardUriList{"ClipboardUriList", [](const QByteArray& uri, const QByteArray&) {
                                 return fromMime("text/uri-list", uri + "\r\n", false);
                               }};
const Source kDrop{"Drop", [](const QByteArray& uri, const QByteArray&) {
                     return fromMime("text/uri-list", uri + "\r\n", true);
                   }};
const Source kDropAsText{"DropAsText", [](const QByteArray&, const QByteArray& path) {
                           return fromMime("text/plain", path + "\n", true);
                         }};

std::string modeName(DisposeMode mode) { return mode == DisposeMode::bin ? "bin" : "dissolve"; }

class ExactNameFixture {
 protected:
  ExactNameFixture()
      : settings(defaults),
        work("org.emberpot.Emberpot.work"),
        clock(5.0),
        pipeline(settings, alerts, {bin, fs}, work, clock) {
    settings.setConfirmDissolve(false);  // the worst case: nothing asks before it goes
    pipeline.intakeSlots().success = [this](Batch&, const SuccessEntry& e) { done.append(e); };
  }

  // A fresh folder of the test's own.
  QByteArray folder() {
    static int folders = 0;
    return home() + "/exact" + QByteArray::number(++folders);
  }

  void feed(const QList<QUrl>& urls) {
    ASSERT_FALSE(urls.isEmpty());
    QSignalSpy completed(&pipeline, &IntakePipeline::batchCompleted);
    pipeline.consume(urls, false);
    ASSERT_TRUE(completed.count() > 0 || completed.wait(10000));
  }

  MemoryDefaults defaults;
  Settings settings;
  ScriptedAlerts alerts;
  FreedesktopBin bin;
  PosixFileSystem fs;
  SerialQueue work;
  FakeClock clock;
  IntakePipeline pipeline;
  QList<SuccessEntry> done;
};

class ExactName : public ExactNameFixture,
                  public ::testing::TestWithParam<std::tuple<Source, bool, DisposeMode>> {};

}  // namespace

TEST_P(ExactName, OnlyTheFileTheUriEncodesGoes) {
  const auto& [source, rawByte, mode] = GetParam();
  settings.setMode(mode);
  const QByteArray dir = folder();
  const QByteArray mine = dir + "/bad\xFF.txt";
  const QByteArray other = dir + "/bad\xEF\xBF\xBD.txt";
  ASSERT_TRUE(test::makeFile(mine, "mine"));
  ASSERT_TRUE(test::makeFile(other, "other"));
  const QByteArray uri = "file://" + dir + (rawByte ? "/bad\xFF.txt" : "/bad%FF.txt");

  feed(source.read(uri, mine));
  EXPECT_TRUE(alerts.shown().isEmpty()) << alerts.shown().first().informative.toStdString();
  EXPECT_FALSE(lexists(mine));
  ASSERT_TRUE(lexists(other)) << "the other file was disposed of";
  EXPECT_EQ(test::readFile(other), "other");
  ASSERT_EQ(done.size(), 1);
  EXPECT_EQ(done.first().path, mine);
  if (mode == DisposeMode::bin) {
    ASSERT_TRUE(done.first().binLocation.has_value());
    EXPECT_EQ(bin.originalPath(*done.first().binLocation), mine);
    EXPECT_EQ(test::readFile(*done.first().binLocation), "mine");
  } else {
    EXPECT_FALSE(done.first().binLocation.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ExactName,
    ::testing::Combine(::testing::Values(kClipboardGnomeList, kClipboardUriList, kDrop,
                                         kDropAsText),
                       ::testing::Bool(),
                       ::testing::Values(DisposeMode::bin, DisposeMode::dissolve)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_RawByte" : "_Escaped") + "_" +
             modeName(std::get<2>(info.param));
    });

namespace {

// A URI that names no file exactly, and the file a looser reading of it would name.
struct Unusable {
  const char* label;
  QByteArray name;   // after the folder in the URI
  QByteArray decoy;  // below the folder
  const char* reason;
};

class RefusedName : public ExactNameFixture,
                    public ::testing::TestWithParam<std::tuple<Unusable, Source, DisposeMode>> {};

}  // namespace

TEST_P(RefusedName, NothingIsTouchedAndTheAlertSaysWhy) {
  const auto& [c, source, mode] = GetParam();
  settings.setMode(mode);
  const QByteArray dir = folder();
  ASSERT_TRUE(test::makeFile(dir + "/" + c.decoy));

  feed(source.read("file://" + dir + "/" + c.name, {}));
  EXPECT_TRUE(lexists(dir + "/" + c.decoy)) << c.decoy.constData() << " was disposed of";
  EXPECT_TRUE(done.isEmpty());
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_TRUE(alerts.shown().first().message.startsWith("The cauldron rejected "));
  EXPECT_TRUE(alerts.shown().first().informative.contains(QString::fromUtf8(c.reason)))
      << alerts.shown().first().informative.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedName,
    ::testing::Combine(
        ::testing::Values(Unusable{"EncodedSlash", "a%2Fb", "a/b", "%2F"},
                          Unusable{"EncodedNul", "report%00.pdf", "report", "NUL byte"},
                          Unusable{"Query", "x?y", "x", "query"},
                          Unusable{"Fragment", "x#y", "x", "fragment"},
                          Unusable{"MalformedEscape", "a%zz", "a%zz", "not well formed"}),
        ::testing::Values(kClipboardGnomeList, kClipboardUriList, kDrop),
        ::testing::Values(DisposeMode::bin, DisposeMode::dissolve)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).name + "_" +
             modeName(std::get<2>(info.param));
    });

namespace {

class IntakeUrls : public ExactNameFixture, public ::testing::Test {};

}  // namespace

// Whatever URL reaches the intake is read by its encoded bytes: a file on another computer, or
// a slash encoded inside a name, never names the local file of the same text.
TEST_F(IntakeUrls, AUrlThatNamesNoLocalFileExactlyIsRefused) {
  settings.setMode(DisposeMode::dissolve);
  const QByteArray dir = folder();
  ASSERT_TRUE(test::makeFile(dir + "/a/b"));
  feed({QUrl::fromEncoded("file://elsewhere" + dir + "/a/b"),
        QUrl::fromEncoded("file://" + dir + "/a%2Fb")});
  EXPECT_TRUE(lexists(dir + "/a/b"));
  EXPECT_TRUE(done.isEmpty());
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown().first().message, "The cauldron rejected 2 items");
  EXPECT_TRUE(alerts.shown().first().informative.contains("another computer"));
  EXPECT_TRUE(alerts.shown().first().informative.contains("a%2Fb: Its URI encodes a slash (%2F)"))
      << alerts.shown().first().informative.toStdString();
}
