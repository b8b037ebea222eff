// Test entry point: before anything reads the environment, point HOME and the XDG directories
// at a fresh temporary folder so that no test can touch the real user's trash or settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTranslator>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string makeTempHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "emberpot-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  for (const char* sub : {"/.local/share", "/.config", "/.cache", "/runtime"}) {
    std::filesystem::create_directories(pattern + sub);
  }
  std::filesystem::permissions(pattern + "/runtime", std::filesystem::perms::owner_all);
  // Traversable by the unprivileged user that permission tests switch to.
  chmod(pattern.c_str(), 0755);
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string home = makeTempHome();
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
  if (!getenv("EMBERPOT_TEST_KEEP_RUNTIME"))
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // One language for every test and the programs they start, whatever the developer's session
  // speaks: the English texts and formats. Tests of other languages ask for them.
  setenv("LANG", "C.UTF-8", 1);
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME",
                           "LC_MONETARY", "LC_MEASUREMENT", "LC_COLLATE", "LC_CTYPE"})
    unsetenv(name);

  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // The English plural forms ("1 item", "3 items") live in the English translation, as in the app.
  QTranslator english;
  if (!english.load(QStringLiteral("emberpot_en"), QStringLiteral(EMBERPOT_BUILD_TRANSLATIONS)))
    std::abort();
  QApplication::installTranslator(&english);
  const int result = RUN_ALL_TESTS();
  if (!getenv("EMBERPOT_TEST_KEEP_HOME")) {
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(home, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (!it->is_symlink(ignored) && it->is_directory(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(home, ignored);
  }
  return result;
}
