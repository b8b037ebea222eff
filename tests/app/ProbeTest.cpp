/*
 * Checks the report behind the --probe flag piece by piece, then as a whole. Number formatting,
 * the three printed lines, the change of coordinates, the session rule and the search for the flag
 * are tested as plain functions on tables of cases. After that the tile's computed place is
 * compared with a real tile window, and Probe::collect is run on the actual screens. These last
 * two need a running QGuiApplication with a primary screen, and the collect test also expects the
 * offscreen platform.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <limits>

#include "app/Probe.h"
#include "app/ProbeRun.h"
#include "dock/DockTileWindow.h"
#include "dock/TileOrigin.h"
#include "platform/fakes/MemoryDefaults.h"

using namespace emberpot;

struct NumberCase {
  double value;
  const char* text;
};

class ProbeNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ProbeNumber, IsTheShortestExactDecimalWithAFraction) {
  const QString text = Probe::number(GetParam().value);
  EXPECT_EQ(text.toStdString(), GetParam().text);
  // Infinity and NaN are checked by their text only, since NaN does not even equal itself.
  if (std::isfinite(GetParam().value)) {
    // Reading back cannot tell -0.0 from 0.0, which compare equal; the text comparison above is
    // what holds the sign.
    EXPECT_EQ(text.toDouble(), GetParam().value) << "reads back";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeNumber,
    ::testing::Values(NumberCase{0.0, "0.0"}, NumberCase{-0.0, "-0.0"}, NumberCase{640.0, "640.0"},
                      NumberCase{100000.0, "100000.0"},  // not "1e+05", though that is shorter
                      NumberCase{1e6, "1000000.0"}, NumberCase{0.5, "0.5"},
                      NumberCase{-3.25, "-3.25"}, NumberCase{-1280.0, "-1280.0"},
                      NumberCase{0.1, "0.1"}, NumberCase{1.0 / 3, "0.3333333333333333"},
                      NumberCase{0.0001, "0.0001"}, NumberCase{0.00001, "1e-05"},
                      NumberCase{9007199254740991.0,
                                 "9007199254740991.0"},  // 2^53 - 1, every digit real
                      NumberCase{9007199254740992.0, "9007199254740992.0"},
                      NumberCase{1e16, "1e+16"}, NumberCase{1e21, "1e+21"},
                      NumberCase{-1.5e300, "-1.5e+300"},
                      NumberCase{std::numeric_limits<double>::infinity(), "inf"},
                      NumberCase{std::numeric_limits<double>::quiet_NaN(), "nan"}));

TEST(ProbeLines, AreTheThreeLabelledLines) {
  // The half in the second screen's y shows that fractions reach the text unrounded, while whole
  // coordinates still carry ".0".
  const Probe::Report full{
      true, QRectF(640, 0, 64, 70), {QRectF(0, 0, 1280, 800), QRectF(1280, 0.5, 800, 600)}};
  EXPECT_EQ(Probe::lines(full).toStdString(),
            "accessible: true\n"
            "tile: (640.0, 0.0, 64.0, 70.0)\n"
            "screens: [(0.0, 0.0, 1280.0, 800.0), (1280.0, 0.5, 800.0, 600.0)]\n");
  // A default report has no tile and no screens, yet keeps all three lines, with "nil" and an
  // empty list in place of the values.
  EXPECT_EQ(Probe::lines(Probe::Report{}).toStdString(),
            "accessible: false\ntile: nil\nscreens: []\n");
}

struct ConversionCase {
  const char* name;
  QRect primary;    // in Qt's space
  QRectF desktop;   // any rectangle in Qt's space
  QRectF expected;  // the same in the probe's space
};

class ProbeConversion : public ::testing::TestWithParam<ConversionCase> {};

// With the primary P and a rectangle R, x becomes R.x - P.x and y becomes P.y + P.height - (R.y +
// R.height), the gap between the two bottom edges; the size is unchanged. For "RightOfPrimary"
// that is 0 + 1080 - (0 + 800) = 280.
TEST_P(ProbeConversion, MeasuresFromThePrimaryScreensBottomLeftUpwards) {
  EXPECT_EQ(Probe::fromDesktop(GetParam().desktop, GetParam().primary), GetParam().expected);
}

// "PrimaryItself" guards the bottom edge: QRect::bottom() is 799 for a height of 800, and using it
// would give y = -1 where 0 is expected. The function at the end names each test after its case,
// so names have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeConversion,
    ::testing::Values(
        ConversionCase{"PrimaryItself", QRect(0, 0, 1280, 800), QRectF(0, 0, 1280, 800),
                       QRectF(0, 0, 1280, 800)},
        ConversionCase{"TileAtTheBottom", QRect(0, 0, 1280, 800), QRectF(592, 704, 96, 96),
                       QRectF(592, 0, 96, 96)},
        ConversionCase{"TileAtTheTop", QRect(0, 0, 1280, 800), QRectF(10, 0, 96, 96),
                       QRectF(10, 704, 96, 96)},
        // A shorter screen to the right, tops aligned: its bottom is above the primary's.
        ConversionCase{"RightOfPrimary", QRect(0, 0, 1920, 1080), QRectF(1920, 0, 1280, 800),
                       QRectF(1920, 280, 1280, 800)},
        // Primary to the right of a secondary: the secondary has negative x.
        ConversionCase{"LeftOfPrimary", QRect(1280, 0, 1920, 1080), QRectF(0, 0, 1280, 800),
                       QRectF(-1280, 280, 1280, 800)},
        // Secondary above the primary: the primary starts lower in Qt's space.
        ConversionCase{"AbovePrimary", QRect(0, 900, 1440, 900), QRectF(0, 0, 1600, 900),
                       QRectF(0, 900, 1600, 900)},
        ConversionCase{"AboveAndLeft", QRect(1600, 900, 1440, 900), QRectF(0, 0, 1600, 900),
                       QRectF(-1600, 900, 1600, 900)},
        ConversionCase{"Fractional", QRect(0, 0, 1280, 800), QRectF(0.5, 0.25, 10, 10),
                       QRectF(0.5, 789.75, 10, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

struct SessionCase {
  const char* platform;
  const char* session;
  bool accessible;
};

class ProbeSession : public ::testing::TestWithParam<SessionCase> {};

// Both values count: the platform has to be xcb, and the session must not be wayland. An empty
// session or "tty" does not rule access out.
TEST_P(ProbeSession, OnlyAnX11SessionLetsUsSeeOtherPrograms) {
  EXPECT_EQ(Probe::accessibleSession(QString::fromLatin1(GetParam().platform),
                                     QString::fromLatin1(GetParam().session)),
            GetParam().accessible);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProbeSession,
                         ::testing::Values(SessionCase{"xcb", "x11", true},
                                           SessionCase{"xcb", "", true},
                                           SessionCase{"xcb", "tty", true},
                                           SessionCase{"xcb", "wayland", false},  // XWayland
                                           SessionCase{"wayland", "wayland", false},
                                           SessionCase{"offscreen", "", false}));

TEST(ProbeArguments, TheExactFlagAnywhere) {
  const struct {
    // The list has no null pointer at its end, unlike the argv of main, so the search has to stop
    // at the count it is given. It also has to start after the first entry, which is why a program
    // itself named "--probe" does not count, and it does not stop at "--".
    std::vector<const char*> argv;
    bool requested;
  } cases[] = {
      {{"emberpot", "--probe"}, true},
      {{"emberpot", "a.txt", "--probe", "b.txt"}, true},
      {{"emberpot", "--", "--probe"}, true},
      {{"emberpot"}, false},
      {{"emberpot", "--probe=1", "-probe", "--Probe"}, false},
      {{"--probe"}, false},  // the program's own name
  };
  for (const auto& c : cases)
    EXPECT_EQ(Probe::requested(int(c.argv.size()), c.argv.data()), c.requested) << c.argv.back();
}

// The tile's place is worked out without its window; it must match where the window goes.
TEST(TileOrigin, AgreesWithTheTileWindow) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QString onScreen = QStringLiteral("%1,%2").arg(area.x() + 20).arg(area.y() + 30);
  // A missing origin, one on the screen, one far off it, two malformed ones and one with spaces.
  // The test fixes no position for them; it only demands that both calculations treat each the
  // same way.
  for (const QString& saved :
       {QString(), onScreen, QStringLiteral("-5000,-5000"), QStringLiteral("12"),
        QStringLiteral("a,b"), QStringLiteral(" 40 , 50 ")}) {
    MemoryDefaults defaults;
    // A null string stands for nothing saved, so the key is left unset and not stored as empty
    // text.
    if (!saved.isNull()) defaults.setString(DockTileWindow::kOriginKey, saved);
    DockTileWindow tile(defaults);
    EXPECT_EQ(TileOrigin::frame(defaults), tile.frameGeometry()) << saved.toStdString();
  }
}

TEST(ProbeCollect, ReportsTheScreensAndTheTileInThePrimarysSpace) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect space = primary->geometry();
  MemoryDefaults defaults;
  // The saved origin is in Qt's desktop coordinates. Adding the primary's own corner keeps the
  // expected values below independent of where that screen lies.
  defaults.setString(DockTileWindow::kOriginKey,
                     QStringLiteral("%1,%2").arg(space.x() + 100).arg(space.y() + 200));
  const Probe::Report report = Probe::collect(defaults);

  EXPECT_FALSE(report.accessible) << "the offscreen platform sees no other program";
  ASSERT_EQ(report.screens.size(), QGuiApplication::screens().size());
  // The primary comes first in the list and, measured from its own bottom left corner, starts at
  // (0, 0).
  EXPECT_EQ(report.screens.first(), QRectF(0, 0, space.width(), space.height()));
  const int side = DockTileWindow::side();
  // The tile's top is 200 below the screen's top, so its bottom edge is height - 200 - side above
  // the screen's bottom: with a height of 800 and a side of 96, y would be 504.
  EXPECT_EQ(report.tile, QRectF(100, space.height() - 200 - side, side, side));
}
