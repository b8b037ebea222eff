#include <gtest/gtest.h>

#include "common/FileUrl.h"
#include "common/UriCases.h"

using namespace emberpot;

TEST(FileUrl, RawBytesRoundTrip) {
  const QByteArray names[] = {"/tmp/plain.txt",    "/tmp/we ird.txt", "/tmp/new\nline.txt",
                              "/tmp/per%cent.txt", "/tmp/lat\xe9n",   "/tmp/%41",
                              "/tmp/q?uery#frag"};
  for (const QByteArray& name : names) {
    const QUrl url = FileUrl::fromPath(name);
    ASSERT_TRUE(url.isValid()) << name.constData();
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(FileUrl::path(url), name);
  }
}

TEST(FileUrl, Components) {
  EXPECT_EQ(FileUrl::lastComponent("/a/b.txt"), "b.txt");
  EXPECT_EQ(FileUrl::parentPath("/a/b.txt"), "/a");
  EXPECT_EQ(FileUrl::parentPath("/b"), "/");
  EXPECT_EQ(FileUrl::absolutePath("x.txt", "/home/u"), "/home/u/x.txt");
  EXPECT_EQ(FileUrl::absolutePath("/abs", "/home/u"), "/abs");
  EXPECT_EQ(FileUrl::displayName(FileUrl::fromPath("/tmp/r\xc3\xa9sum\xc3\xa9.pdf")),
            QString::fromUtf8("résumé.pdf"));
  // The root folder is shown by its usual name, and a NUL where people can see it.
  EXPECT_EQ(FileUrl::displayName(FileUrl::fromPath("/")), "/");
  // The length is given because a plain C string would end at the NUL.
  EXPECT_EQ(FileUrl::displayName(QByteArray("/d/a\0b", 6)), QString::fromUtf8("a\u2400b"));
}

namespace {

using test::UriCase;

class UriDecoding : public ::testing::TestWithParam<UriCase> {};

}  // namespace

// Every URI comes to the exact bytes it encodes, or to a refusal that says why.
TEST_P(UriDecoding, ExactBytesOrARefusalWithItsReason) {
  const UriCase& c = GetParam();
  const auto path = FileUrl::pathOfUri(c.uri);
  if (c.path) {
    ASSERT_TRUE(path.has_value()) << path.error().reason.toStdString();
    EXPECT_EQ(*path, *c.path);
  } else {
    ASSERT_FALSE(path.has_value()) << path->constData();
    EXPECT_EQ(path.error().kind, c.kind);
    EXPECT_TRUE(path.error().reason.contains(QString::fromUtf8(c.reason)))
        << path.error().reason.toStdString();
  }
}

// The QUrl a source makes of the bytes says the same: the exact file, or a URL refused alike.
TEST_P(UriDecoding, TheUrlOfTheBytesSaysTheSame) {
  const UriCase& c = GetParam();
  const QUrl url = FileUrl::fromUri(c.uri);
  const auto path = FileUrl::pathOfUrl(url);
  if (c.path) {
    EXPECT_EQ(url, FileUrl::fromPath(*c.path));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, *c.path);
    EXPECT_EQ(FileUrl::path(url), *c.path);
  } else {
    ASSERT_FALSE(path.has_value()) << url.toEncoded().constData() << " names " << path->constData();
    EXPECT_EQ(path.error().kind, c.kind);
    EXPECT_TRUE(FileUrl::path(url).isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, UriDecoding, ::testing::ValuesIn(test::uriCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// A QUrl is read from its encoded form: what Qt decodes into text has lost the bytes.
TEST(FileUrl, AUrlIsReadFromItsEncodedForm) {
  struct Case {
    QUrl url;
    std::optional<QByteArray> path;
  } cases[] = {
      {QUrl::fromEncoded("file:///d/bad%FF.txt"), QByteArray("/d/bad\xFF.txt")},
      // Qt took the raw byte as text; the URL holds U+FFFD, and names the file of that name.
      {QUrl::fromEncoded("file:///d/bad\xFF.txt"), QByteArray("/d/bad\xEF\xBF\xBD.txt")},
      {QUrl(QStringLiteral("file:///d/caf\u00e9")), QByteArray("/d/caf\xC3\xA9")},
      {QUrl::fromEncoded("file:///d/a%2Fb"), std::nullopt},  // decoded, "/d/a/b"
      {QUrl::fromEncoded("file:///d/a%00b"), std::nullopt},  // decoded, "/d/a"
      {QUrl::fromEncoded("file://host/d/x"), std::nullopt},
      {QUrl::fromEncoded("file:///d/a%zz", QUrl::StrictMode), std::nullopt},  // invalid
      {QUrl(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.toString().toStdString());
    EXPECT_EQ(FileUrl::path(c.url), c.path.value_or(QByteArray()));
    EXPECT_EQ(FileUrl::pathOfUrl(c.url).has_value(), c.path.has_value());
  }
}

// A refused URL is named as it is written, never by a decoding that shows another name.
TEST(FileUrl, ARefusedUrlIsNamedAsWritten) {
  EXPECT_EQ(FileUrl::displayName(FileUrl::fromUri("file:///d/a%2Fb")), "a%2Fb");
  EXPECT_EQ(FileUrl::displayName(FileUrl::fromUri("file:///d/report%00.pdf")), "report%00.pdf");
  EXPECT_EQ(FileUrl::displayName(FileUrl::fromUri("file:///d/a%zz")), "a%zz");
  EXPECT_EQ(FileUrl::displayName(FileUrl::fromUri("file://host/d/x")), "x");
  EXPECT_EQ(FileUrl::displayName(QUrl(QStringLiteral("https://example.org/page"))), "page");
}
