/*
 * Runs tables of clipboard contents and window classes through the code that decides what counts
 * as a selection of files. Each Clip row fills a QMimeData with the formats it gives, and
 * CopiedFiles::parse() must yield exactly its list of encoded URLs or no value at all. A second
 * suite sends the shared URI cases through the same call as GNOME copies. The window rows are
 * built from literals, so nothing here needs a display.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "common/UriCases.h"
#include "finder/CopiedFiles.h"
#include "finder/FileManagerWindows.h"

using namespace emberpot;

namespace {

// A null array, written `{}` in the table, leaves its format off the clipboard. No value in
// `files` means that parse() must give no value either, which is not the same as an empty list.
struct Clip {
  const char* name;
  QByteArray gnome;    // x-special/gnome-copied-files, when not null
  QByteArray uriList;  // text/uri-list, when not null
  QByteArray text;
  std::optional<QStringList> files;  // encoded URLs
};

// gtest finds this overload by the argument's type and names the row in a failure, where it would
// else print the struct's bytes.
void PrintTo(const Clip& clip, std::ostream* os) { *os << clip.name; }

class CopiedFilesCases : public testing::TestWithParam<Clip> {};

TEST_P(CopiedFilesCases, CountOnlyFilesCopiedForACopy) {
  const Clip& clip = GetParam();
  QMimeData data;
  if (!clip.gnome.isNull()) data.setData("x-special/gnome-copied-files", clip.gnome);
  if (!clip.uriList.isNull()) data.setData("text/uri-list", clip.uriList);
  if (!clip.text.isNull()) data.setText(QString::fromUtf8(clip.text));
  const std::optional<QList<QUrl>> got = CopiedFiles::parse(data);
  // Past this line both sides have a value or neither has, so the one test of `got` below also
  // covers the dereference of `clip.files`.
  ASSERT_EQ(got.has_value(), clip.files.has_value());
  if (!got) return;
  QStringList encoded;
  // Compared in encoded form, where %20 and %FF stay as written: the byte 0xFF is not UTF-8 and
  // would not survive as decoded text.
  for (const QUrl& url : *got) encoded.append(QString::fromLatin1(url.toEncoded()));
  EXPECT_EQ(encoded, *clip.files);
}

// gtest appends the row's name to the test's, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CopiedFilesCases,
    testing::Values(
        Clip{"GnomeCopy",
             "copy\nfile:///a/b.txt\nfile:///a/c%20d.txt",
             {},
             {},
             QStringList{"file:///a/b.txt", "file:///a/c%20d.txt"}},
        Clip{"GnomeCopyWithTrailingLineFeed",
             "copy\nfile:///a/b.txt\n",
             {},
             {},
             QStringList{"file:///a/b.txt"}},
        Clip{"NotUtf8StaysEncoded",
             "copy\nfile:///a/%FF.txt",
             {},
             {},
             QStringList{"file:///a/%FF.txt"}},
        Clip{
            "GnomeCutIsNotASelection", "cut\nfile:///a/b.txt", "file:///a/b.txt", {}, std::nullopt},
        Clip{"GnomeCopyOfNothing", "copy\n", {}, {}, std::nullopt},
        Clip{"RemoteItemSpoilsTheList",
             "copy\nfile:///a/b.txt\nsftp://host/c",
             {},
             {},
             std::nullopt},
        Clip{"LocalhostIsThisMachine",
             "copy\nfile://localhost/a/b.txt",
             {},
             {},
             QStringList{"file:///a/b.txt"}},
        Clip{"OtherHostIsNotLocal", "copy\nfile://host/a/b.txt", {}, {}, std::nullopt},
        Clip{"UriListAlone",
             {},
             "# comment\r\nfile:///x/y\r\nfile:///x/z\r\n",
             {},
             QStringList{"file:///x/y", "file:///x/z"}},
        Clip{"WebLinkIsNotAFile", {}, "https://example.org/\r\n", {}, std::nullopt},
        Clip{"TextIsNotASelection", {}, {}, "/home/me/file.txt", std::nullopt},
        Clip{"Nothing", {}, {}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// After a captured Delete, a copied file is taken only as the exact file its URI encodes; a
// URI that names no file exactly makes the copy no selection of ours.
class CopiedFileUris : public testing::TestWithParam<test::UriCase> {};

TEST_P(CopiedFileUris, TakenExactlyOrNotAtAll) {
  const test::UriCase& c = GetParam();
  QMimeData data;
  data.setData("x-special/gnome-copied-files", "copy\n" + c.uri);
  const std::optional<QList<QUrl>> got = CopiedFiles::parse(data);
  ASSERT_EQ(got.has_value(), c.path.has_value());
  if (got) {
    EXPECT_EQ(*got, QList<QUrl>{FileUrl::fromPath(*c.path)});
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CopiedFileUris, testing::ValuesIn(test::uriCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Rows with two values leave the other members of Window at their defaults. The two longer Thunar
// rows turn a known name down by a flag alone, and Thunarx shows that beginning with a known name
// is not enough.
TEST(FileManagerWindows, MainWindowsOfKnownFileManagersOnly) {
  using FileManagerWindows::Window;
  struct Row {
    Window window;
    bool fileManager;
  };
  const Row rows[] = {
      {{"thunar", "Thunar"}, true},
      {{"pcmanfm", "Pcmanfm"}, true},
      {{"org.gnome.Nautilus", "org.gnome.Nautilus"}, true},
      {{"nautilus", "Nautilus"}, true},
      {{"dolphin", "dolphin"}, true},
      {{"nemo", "Nemo"}, true},
      {{"caja", "Caja"}, true},
      {{"pcmanfm-qt", "pcmanfm-qt"}, true},
      {{"thunar", "Thunar", true}, false},          // its rename dialog
      {{"thunar", "Thunar", false, false}, false},  // a window of another type
      {{"xterm", "XTerm"}, false},
      {{"thunarx", "Thunarx"}, false},
      {{"", ""}, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FileManagerWindows::isFileManager(row.window), row.fileManager)
        << row.window.className.constData();
  }
}

}  // namespace
