// The clipboard's file lists, read from their bytes: each URI comes to the exact file it
// encodes, or is refused (kept for the intake to say why), never read as another file.
#include <gtest/gtest.h>

#include "common/CopiedFileList.h"
#include "common/RawMimeData.h"
#include "common/UriCases.h"

using namespace emberpot;
using test::UriCase;

namespace {

struct ListForm {
  const char* name;
  QString format;
  QByteArray before, after;  // around the one URI
};

class CopiedListItems : public ::testing::TestWithParam<std::tuple<UriCase, ListForm>> {};

}  // namespace

TEST_P(CopiedListItems, EachUriIsItsExactFileOrRefused) {
  const auto& [c, form] = GetParam();
  const RawMimeData data(form.format, form.before + c.uri + form.after);
  const CopiedFileList::Contents contents = CopiedFileList::read(data);
  if (c.path) {
    EXPECT_EQ(contents.localFiles, QList<QUrl>{FileUrl::fromPath(*c.path)});
    EXPECT_TRUE(contents.refusedFiles.isEmpty());
    EXPECT_EQ(contents.otherItems, 0);
    return;
  }
  EXPECT_TRUE(contents.localFiles.isEmpty());
  EXPECT_EQ(contents.otherItems, 1);
  if (c.kind == FileUrl::UriRefusal::Kind::notLocal) {
    EXPECT_TRUE(contents.refusedFiles.isEmpty());  // passed over, as web links are
    return;
  }
  ASSERT_EQ(contents.refusedFiles.size(), 1);
  const auto refused = FileUrl::pathOfUrl(contents.refusedFiles.first());
  ASSERT_FALSE(refused.has_value()) << refused->constData();
  EXPECT_EQ(refused.error().kind, FileUrl::UriRefusal::Kind::unusable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CopiedListItems,
    ::testing::Combine(::testing::ValuesIn(test::uriCases()),
                       ::testing::Values(ListForm{"GnomeCopy", "x-special/gnome-copied-files",
                                                  "copy\n", "\n"},
                                         ListForm{"UriList", "text/uri-list",
                                                  "# from a file manager\r\n", "\r\n"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).name;
    });

// The refused item keeps its place among the others: the rest of the list is still read.
TEST(CopiedFileList, ARefusedItemLeavesTheOthersAsTheyAre) {
  const RawMimeData data(
      "x-special/gnome-copied-files",
      "cut\nfile:///d/bad\xFF.txt\nfile:///d/a%2Fb\nsftp://host/x\nfile:///d/ok%0A\n");
  const CopiedFileList::Contents contents = CopiedFileList::read(data);
  EXPECT_EQ(contents.operation, CopiedFileList::Operation::cut);
  EXPECT_EQ(contents.localFiles,
            (QList<QUrl>{FileUrl::fromPath("/d/bad\xFF.txt"), FileUrl::fromPath("/d/ok\n")}));
  ASSERT_EQ(contents.refusedFiles.size(), 1);
  EXPECT_TRUE(FileUrl::pathOfUrl(contents.refusedFiles.first()).error().reason.contains("%2F"));
  EXPECT_EQ(contents.otherItems, 2);
}

// How the file managers really end their lists; a NUL inside a name still refuses that name.
TEST(CopiedFileList, ListsEndedAsFileManagersEndThem) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QList<QByteArray> files;
    qsizetype others;
  };
  const QList<QByteArray> both = {"/d/a b.txt", "/d/\xC3\xA9"};
  const Case cases[] = {
      {"trailing NUL (PCManFM)", QByteArray("copy\nfile:///d/a%20b.txt\nfile:///d/%C3%A9\0", 42),
       both, 0},
      {"trailing newline", "copy\nfile:///d/a%20b.txt\nfile:///d/%C3%A9\n", both, 0},
      {"no end", "copy\nfile:///d/a%20b.txt\nfile:///d/%C3%A9", both, 0},
      {"CRLF", "copy\r\nfile:///d/a%20b.txt\r\nfile:///d/%C3%A9\r\n", both, 0},
      {"NUL inside a name",
       QByteArray("copy\nfile:///d/a\0b\nfile:///d/a%20b.txt\n", 39),
       {"/d/a b.txt"},
       1},
  };
  for (const Case& c : cases) {
    const RawMimeData data("x-special/gnome-copied-files", c.bytes);
    const CopiedFileList::Contents contents = CopiedFileList::read(data);
    QList<QUrl> want;
    for (const QByteArray& path : c.files) want.append(FileUrl::fromPath(path));
    EXPECT_EQ(contents.operation, CopiedFileList::Operation::copy) << c.name;
    EXPECT_EQ(contents.localFiles, want) << c.name;
    EXPECT_EQ(contents.otherItems, c.others) << c.name;
  }
}
