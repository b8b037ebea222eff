// A drop's files, read from the bytes the drag source gave: each URI comes to the exact file it
// encodes, or is refused (handed on for the intake to say why), never read as another file.
#include <gtest/gtest.h>

#include <QMimeData>

#include "common/RawMimeData.h"
#include "common/UriCases.h"
#include "dock/DropUrls.h"

using namespace emberpot;
using test::UriCase;

namespace {

class DropUris : public ::testing::TestWithParam<UriCase> {};

}  // namespace

TEST_P(DropUris, EachUriIsItsExactFileOrRefused) {
  const UriCase& c = GetParam();
  const RawMimeData data("text/uri-list", "# dragged\r\n" + c.uri + "\r\n");
  const QList<QUrl> got = DropUrls::read(data);
  if (c.path) {
    EXPECT_EQ(got, QList<QUrl>{FileUrl::fromPath(*c.path)});
  } else if (c.kind == FileUrl::UriRefusal::Kind::notLocal) {
    EXPECT_TRUE(got.isEmpty());
  } else {
    ASSERT_EQ(got.size(), 1);
    const auto path = FileUrl::pathOfUrl(got.first());
    ASSERT_FALSE(path.has_value()) << path->constData();
    EXPECT_EQ(path.error().kind, FileUrl::UriRefusal::Kind::unusable);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DropUris, ::testing::ValuesIn(test::uriCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// A list of URLs made in this process (QMimeData::setUrls) is read from its encoded form too.
TEST(DropUrls, UrlsOfThisProcessAreReadFromTheirEncodedForm) {
  QMimeData data;
  data.setUrls({QUrl::fromEncoded("file:///d/bad%FF.txt"), QUrl::fromEncoded("file:///d/a%2Fb")});
  const QList<QUrl> got = DropUrls::read(data);
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0], FileUrl::fromPath("/d/bad\xFF.txt"));
  EXPECT_TRUE(FileUrl::pathOfUrl(got[1]).error().reason.contains("%2F"));
}

// Paths as text are the bytes the drag source gave, UTF-8 or not.
TEST(DropUrls, PathsAsTextAreTheirBytes) {
  for (const QString& format :
       {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")}) {
    SCOPED_TRACE(format.toStdString());
    const RawMimeData data(format, "/d/bad\xFF.txt\r\n/d/caf\xC3\xA9\n");
    EXPECT_EQ(DropUrls::read(data), (QList<QUrl>{FileUrl::fromPath("/d/bad\xFF.txt"),
                                                 FileUrl::fromPath("/d/caf\xC3\xA9")}));
  }
}
