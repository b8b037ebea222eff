// What every Bin promises, run on the fake the core's tests use and on the real one, so that
// the fake cannot accept what the real Bin refuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "common/FileUrl.h"
#include "platform/fakes/FakeBin.h"
#include "platform/linux/FreedesktopBin.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;

namespace {

// The fake, with items that exist only as the paths it knows to be taken.
struct FakeSubject {
  FakeBin bin;
  QByteArray dir = home() + "/contract-fake";
  // The same set answers present(), so the fake Bin itself has to take a path out when it trashes
  // it and put it back on restore.
  void make(const QByteArray& path) { bin.occupied.insert(path); }
  bool present(const QByteArray& path) const { return bin.occupied.contains(path); }
};

// The real Bin in the test's home, with items as files in a folder of their own.
struct RealSubject {
  // Each test gets a new fixture, so this clears what an earlier one left on disk; a leftover
  // a.txt would otherwise occupy the name. The body runs after the members are initialized, so dir
  // is already set although it is declared further down.
  RealSubject() {
    std::error_code ignored;
    std::filesystem::remove_all(dir.toStdString(), ignored);
    std::filesystem::remove_all(FreedesktopBin::homeTrashPath().toStdString(), ignored);
    std::filesystem::create_directories(dir.toStdString());
  }
  FreedesktopBin bin;
  QByteArray dir = home() + "/contract-real";
  void make(const QByteArray& path) { test::makeFile(path); }
  bool present(const QByteArray& path) const { return test::lexists(path); }
};

template <typename Subject>
class BinContract : public testing::Test {
 protected:
  QByteArray path(const QByteArray& name) const { return s.dir + "/" + name; }
  // Makes the item and trashes it. A failure is recorded without ending the test, because a fatal
  // assertion cannot be used in a function that returns a value; the caller then gets an empty
  // Trashed.
  Trashed trash(const QByteArray& name) {
    s.make(path(name));
    auto t = s.bin.trash(path(name));
    EXPECT_TRUE(t) << t.error().description.toStdString();
    return t.value_or(Trashed{});
  }
  Subject s;
};
using Subjects = testing::Types<FakeSubject, RealSubject>;
// Each test below runs once per subject, so both Bins must meet the same expectations.
TYPED_TEST_SUITE(BinContract, Subjects);

TYPED_TEST(BinContract, TrashThenPutBackOrDelete) {
  auto& bin = this->s.bin;
  const QByteArray a = this->path("a.txt");
  const Trashed t = this->trash("a.txt");
  EXPECT_FALSE(this->s.present(a));
  EXPECT_TRUE(bin.holds(t.location, t.entry));
  EXPECT_EQ(bin.originalPath(t.location), a);
  ASSERT_TRUE(bin.restore(t.location, t.entry, a));
  EXPECT_TRUE(this->s.present(a));
  EXPECT_FALSE(bin.holds(t.location, t.entry));
  // Once restored, the location must no longer lead to a path, or a later lookup would find an
  // entry that has left.
  EXPECT_EQ(bin.originalPath(t.location), std::nullopt);

  // The same name goes through the Bin a second time, now ending in deletion rather than a return.
  const Trashed again = this->trash("a.txt");
  EXPECT_FALSE(this->s.present(a));
  ASSERT_TRUE(bin.erase(again.location, again.entry));
  EXPECT_FALSE(bin.holds(again.location, again.entry));
  EXPECT_FALSE(this->s.present(a));
}

TYPED_TEST(BinContract, AnOccupiedDestinationFailsWithEexistAndKeepsTheEntry) {
  auto& bin = this->s.bin;
  const QByteArray a = this->path("a.txt");
  const Trashed t = this->trash("a.txt");
  this->s.make(a);  // something new took the name meanwhile
  // The entry is optional in restore, so both forms are tried. The first refusal must leave the
  // entry in place, or the second pass would fail for another reason.
  for (const std::optional<BinEntry>& made :
       {std::optional<BinEntry>(t.entry), std::optional<BinEntry>()}) {
    auto r = bin.restore(t.location, made, a);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, EEXIST);
    // The two failures must stay distinct: a taken name can be solved with another destination,
    // while an entry gone from the Bin cannot be restored at all.
    EXPECT_FALSE(r.error().isGoneFromBin());
    EXPECT_TRUE(bin.holds(t.location, t.entry));
  }
  // Restoring under a free name shows that the refusals did the entry no harm, and the newcomer at
  // the old path stays as well.
  EXPECT_TRUE(bin.restore(t.location, t.entry, this->path("a 2.txt")));
  EXPECT_TRUE(this->s.present(this->path("a 2.txt")));
  EXPECT_TRUE(this->s.present(a));
}

TYPED_TEST(BinContract, AnEntryNoLongerInTheBinIsGoneFromIt) {
  auto& bin = this->s.bin;
  const QByteArray a = this->path("a.txt");
  const Trashed t = this->trash("a.txt");
  ASSERT_TRUE(bin.erase(t.location, t.entry));
  // The path is free here, so a refusal to restore can only come from the missing entry, not from
  // an occupied destination.
  for (const std::optional<BinEntry>& made :
       {std::optional<BinEntry>(t.entry), std::optional<BinEntry>()}) {
    SCOPED_TRACE(made ? "with the entry" : "without it");
    auto restored = bin.restore(t.location, made, a);
    ASSERT_FALSE(restored);
    EXPECT_TRUE(restored.error().isGoneFromBin()) << restored.error().description.toStdString();
    auto erased = bin.erase(t.location, made);
    ASSERT_FALSE(erased);
    EXPECT_TRUE(erased.error().isGoneFromBin()) << erased.error().description.toStdString();
  }
  EXPECT_FALSE(this->s.present(a));
  EXPECT_EQ(bin.absentVolume(t.location), std::nullopt) << "the home Bin is always there";

  // What lies at a location now is acted on only as the entry it is.
  const Trashed next = this->trash("a.txt");
  // Only the date differs from the real entry, so location alone must not be enough for a match.
  // Both calls have to report the entry as gone and leave the one that is really there untouched.
  BinEntry other = next.entry;
  other.deletionDate = "1999-12-31T23:59:59";
  EXPECT_FALSE(bin.holds(next.location, other));
  auto stale = bin.restore(next.location, other, a);
  ASSERT_FALSE(stale);
  EXPECT_TRUE(stale.error().isGoneFromBin());
  auto staleErase = bin.erase(next.location, other);
  ASSERT_FALSE(staleErase);
  EXPECT_TRUE(staleErase.error().isGoneFromBin());
  EXPECT_TRUE(bin.holds(next.location, next.entry));
  EXPECT_FALSE(this->s.present(a));
}

}  // namespace
