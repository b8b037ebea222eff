#include <gtest/gtest.h>

#include <QDir>
#include <optional>

#include "platform/linux/XdgDirs.h"

using namespace emberpot;

namespace {

// Sets one variable for the test's length and puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
    if (qEnvironmentVariableIsSet(name)) m_old = qgetenv(name);
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (m_old) {
      qputenv(m_name, *m_old);
    } else {
      qunsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<QByteArray> m_old;
};

struct BaseCase {
  const char* label;
  std::optional<QByteArray> value;
  bool used;  // whether the value names the folder, or the usual one under home is taken
};

// The base-directory rules: an unset, empty or relative value is ignored.
const BaseCase kBaseCases[] = {
    {"unset", std::nullopt, false},
    {"empty", QByteArray(""), false},
    {"relative", QByteArray("data/here"), false},
    {"dot-relative", QByteArray("./here"), false},
    {"absolute", QByteArray("/srv/xdg-test"), true},
};

TEST(XdgDirs, AnAbsoluteValueIsUsedAndAnyOtherIgnored) {
  for (const BaseCase& c : kBaseCases) {
    SCOPED_TRACE(c.label);
    {
      ScopedVariable v("XDG_CONFIG_HOME", c.value);
      EXPECT_EQ(XdgDirs::configHome(), c.used ? QString::fromUtf8(*c.value)
                                              : QDir::homePath() + QStringLiteral("/.config"));
      EXPECT_EQ(XdgDirs::absolute(XdgDirs::Base::config), c.used ? *c.value : QByteArray());
    }
    {
      ScopedVariable v("XDG_DATA_HOME", c.value);
      EXPECT_EQ(XdgDirs::dataHome(), c.used ? QString::fromUtf8(*c.value)
                                            : QDir::homePath() + QStringLiteral("/.local/share"));
      EXPECT_EQ(XdgDirs::dataHomePath(), c.used ? *c.value : qgetenv("HOME") + "/.local/share");
      EXPECT_EQ(XdgDirs::absolute(XdgDirs::Base::data), c.used ? *c.value : QByteArray());
    }
    for (const char* name : {"XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
      ScopedVariable v(name, c.value);
      const XdgDirs::Base base =
          QByteArray(name) == "XDG_STATE_HOME" ? XdgDirs::Base::state : XdgDirs::Base::cache;
      EXPECT_EQ(XdgDirs::absolute(base), c.used ? *c.value : QByteArray()) << name;
    }
  }
}

// The trash path keeps the bytes of $HOME, which need not be UTF-8.
TEST(XdgDirs, TheDataHomePathKeepsTheBytesOfHome) {
  ScopedVariable data("XDG_DATA_HOME", std::nullopt);
  ScopedVariable home("HOME", QByteArray("/tmp/lat\xe9n"));
  EXPECT_EQ(XdgDirs::dataHomePath(), QByteArray("/tmp/lat\xe9n/.local/share"));
}

TEST(XdgDirs, ConfigDirsFallBackToEtcXdg) {
  {
    ScopedVariable v("XDG_CONFIG_DIRS", std::nullopt);
    EXPECT_EQ(XdgDirs::configDirs(), QStringList{QStringLiteral("/etc/xdg")});
  }
  {
    ScopedVariable v("XDG_CONFIG_DIRS", QByteArray("/a::/b"));
    EXPECT_EQ(XdgDirs::configDirs(), (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
  }
}

// Any change to $HOME or one of the four variables shows, so what was derived from them is
// derived again.
TEST(XdgDirs, TheEnvironmentChangesWithEachVariable) {
  const QByteArray before = XdgDirs::environment();
  for (const char* name :
       {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    ScopedVariable v(name, qgetenv(name) + "-changed");
    EXPECT_NE(XdgDirs::environment(), before) << name;
  }
  EXPECT_EQ(XdgDirs::environment(), before);
}

}  // namespace
