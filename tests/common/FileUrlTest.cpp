#include "common/FileUrl.h"

#include <gtest/gtest.h>

using namespace emberpot;

TEST(FileUrl, RawBytesRoundTrip) {
  const QByteArray names[] = {
      "/tmp/plain.txt", "/tmp/we ird.txt", "/tmp/new\nline.txt", "/tmp/per%cent.txt",
      "/tmp/lat\xe9n", "/tmp/%41", "/tmp/q?uery#frag"};
  for (const QByteArray& name : names) {
    const QUrl url = FileUrl::fromPath(name);
    ASSERT_TRUE(url.isValid()) << name.constData();
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(FileUrl::path(url), name);
  }
}

TEST(FileUrl, Standardized) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"/a/b/../c", "/a/c"}, {"/a/./b", "/a/b"}, {"/a//b/", "/a/b"}, {"/..", "/"},
      {"/a/b/..", "/a"}, {"/a/lat\xe9n/../x", "/a/x"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FileUrl::path(FileUrl::standardized(FileUrl::fromPath(c.in))), QByteArray(c.out)) << c.in;
  }
  EXPECT_EQ(FileUrl::standardized(FileUrl::fromPath("/x/./y")), FileUrl::fromPath("/x/y"));
}

TEST(FileUrl, Components) {
  EXPECT_EQ(FileUrl::lastComponent("/a/b.txt"), "b.txt");
  EXPECT_EQ(FileUrl::parentPath("/a/b.txt"), "/a");
  EXPECT_EQ(FileUrl::parentPath("/b"), "/");
  EXPECT_EQ(FileUrl::absolutePath("x.txt", "/home/u"), "/home/u/x.txt");
  EXPECT_EQ(FileUrl::absolutePath("/abs", "/home/u"), "/abs");
  EXPECT_EQ(FileUrl::displayName(FileUrl::fromPath("/tmp/r\xc3\xa9sum\xc3\xa9.pdf")),
            QString::fromUtf8("résumé.pdf"));
}
