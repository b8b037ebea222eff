/*
 * Checks that paths given as raw bytes survive the trip through a QUrl, and that the helpers for
 * splitting, resolving and displaying paths handle the root folder and unusual bytes.
 */
#include "common/FileUrl.h"

#include <gtest/gtest.h>

using namespace emberpot;

TEST(FileUrl, RawBytesRoundTrip) {
  // A lone \xe9 is not valid UTF-8, and %41, ? and # mean something in a URL, so decoding or
  // parsing these names would change them.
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
