// Which session buses no other user can reach: there a caller that has already left the bus
// can only have been our own user.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "platform/linux/BusCaller.h"
#include "support/TempHome.h"

using emberpot::BusCaller::onlyWeCanReach;

namespace {

// Builds real folders and listening sockets, because the answer depends on the owners and modes
// found on disk. The sockets stay open until TearDown closes them.
class BusReach : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // QTemporaryDir creates its folder for the owner alone, which would make every socket below it
    // private. Opening it leaves the decision to the folders each test makes.
    chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
  }
  void TearDown() override {
    for (const int fd : m_sockets) close(fd);
  }

  // A listening socket at `path`, as a bus daemon makes one (world-writable).
  bool listenAt(const QByteArray& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that fills the whole array is refused too, as the zeroed last byte has to remain as
    // terminator.
    if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    m_sockets.push_back(fd);
    // The order matters: bind creates the file that chmod then changes. The chmod is needed
    // because the umask narrows the mode bind gives it.
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           listen(fd, 1) == 0 && chmod(path.constData(), 0777) == 0;
  }
  // A folder below the temporary one, with `mode`.
  QByteArray folder(const QByteArray& name, mode_t mode) {
    // May be called again for an existing folder, as mkpath accepts one, and then just sets the
    // mode anew. The mode applies to the last component only: "mine/open" leaves "mine" at 0700.
    const QByteArray path = QFile::encodeName(m_dir.path()) + '/' + name;
    QDir().mkpath(QFile::decodeName(path));
    chmod(path.constData(), mode);
    return path;
  }

  QTemporaryDir m_dir{QDir::tempPath() + "/bus-reach-XXXXXX"};  // made open to all, in /tmp

 private:
  std::vector<int> m_sockets;
};

TEST_F(BusReach, OnlyASocketBehindAFolderOfOursThatNobodyElseMayEnter) {
  const QByteArray mine = folder("mine", 0700) + "/bus";
  // Open to everyone itself, but reached only through "mine", which lets nobody else pass.
  const QByteArray deeper = folder("mine/open", 0777) + "/bus";
  const QByteArray open = folder("open", 0755) + "/bus";
  // Execute permission for the group is enough to reach a socket whose name is known, even without
  // permission to list the folder.
  const QByteArray group = folder("group", 0710) + "/bus";
  const QByteArray spaced = folder("mine/with space", 0755) + "/bus";
  for (const QByteArray& path : {mine, deeper, open, group, spaced})
    ASSERT_TRUE(listenAt(path)) << path.constData();
  // The two links are mirror images: one lies in an open folder and leads to a private socket, the
  // other the reverse. What counts is where the socket is, not where the link is.
  const QByteArray linkToMine = folder("links", 0755) + "/to-mine";
  ASSERT_EQ(symlink(mine.constData(), linkToMine.constData()), 0);
  const QByteArray linkToOpen = folder("mine/links", 0755) + "/to-open";
  ASSERT_EQ(symlink(open.constData(), linkToOpen.constData()), 0);
  const QByteArray plainFile = folder("mine", 0700) + "/not-a-socket";
  ASSERT_TRUE(emberpot::test::makeFile(plainFile));
  const QByteArray closedSocket = folder("open", 0755) + "/closed";
  ASSERT_TRUE(listenAt(closedSocket));
  // Connecting to a Unix socket on Linux needs write permission on it, so this one is closed to
  // others although its folder is open.
  chmod(closedSocket.constData(), 0600);

  // Puts the 10 characters "unix:path=" in front; the escaped case cuts them off again with
  // mid(10), so that only the path has its spaces replaced.
  const auto at = [](const QByteArray& path) { return "unix:path=" + QString::fromLatin1(path); };
  // A semicolon separates alternative addresses, and one open entry spoils the whole list.
  // Abstract and TCP addresses have no folder to guard them, and an empty address proves nothing,
  // so they all count as reachable.
  const struct {
    const char* what;
    QString address;
    bool onlyUs;
  } cases[] = {
      {"in a folder of ours that only we may enter, like /run/user/UID", at(mine) + ",guid=0123",
       true},
      {"further down such a folder", at(deeper), true},
      {"with its folder's name escaped", "unix:path=" + at(spaced).mid(10).replace(" ", "%20"),
       true},
      {"by a link to it from anywhere", at(linkToMine), true},
      {"in a folder others may enter", at(open), false},
      {"in a folder its group may enter", at(group), false},
      {"by a link from a private folder to an open one", at(linkToOpen), false},
      {"a socket that only we may write to", at(closedSocket), true},
      {"a plain file", at(plainFile), false},
      {"nothing there", at(mine + "-gone"), false},
      {"every entry private", at(mine) + ";" + at(deeper), true},
      {"one entry of two open", at(mine) + ";" + at(open), false},
      {"an abstract socket", "unix:abstract=/tmp/dbus-abcdef,guid=0123", false},
      {"TCP", "tcp:host=localhost,port=4000", false},
      {"no address", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(onlyWeCanReach(c.address), c.onlyUs) << c.what << ": " << c.address.toStdString();
}

TEST_F(BusReach, AFolderOfAnotherUserIsNotOurs) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  // The mode is the same 0700 as that of "mine" above, so only the change of owner can turn the
  // answer to false.
  const QByteArray theirs = folder("theirs", 0700);
  ASSERT_TRUE(listenAt(theirs + "/bus"));
  ASSERT_EQ(chown(theirs.constData(), 65534, 65534), 0);
  EXPECT_FALSE(onlyWeCanReach("unix:path=" + QString::fromLatin1(theirs) + "/bus"))
      << "its owner may enter it";
}

// As libdbus finds the session bus: the address it is given, else the runtime folder's socket.
TEST_F(BusReach, TheSessionBusIsTheAddressGivenElseTheRuntimeFolders) {
  using emberpot::BusCaller::sessionBusAddress;
  const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  const QByteArray runtime = folder("runtime", 0700);
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime);
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/somewhere/bus");
  // The given address is returned as it stands, without looking for a socket there.
  EXPECT_EQ(sessionBusAddress(), "unix:path=/somewhere/bus");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(sessionBusAddress(), "") << "no socket in the runtime folder";
  ASSERT_TRUE(listenAt(runtime + "/bus"));
  EXPECT_EQ(sessionBusAddress(), "unix:path=" + QString::fromLatin1(runtime) + "/bus");
  // The socket itself is open to all; the 0700 of the runtime folder is what makes this bus
  // private.
  EXPECT_TRUE(emberpot::BusCaller::sessionBusIsPrivate());
  qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

}  // namespace
