// The status item's life, its picture, the figures at the top of its menu, and the two actions
// that reach outside the application (the clipboard's files and the Bin's window).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QWidgetAction>
#include <cmath>

#include "app/UndoHistory.h"
#include "common/FileUrl.h"
#include "menubar/ClipboardFiles.h"
#include "menubar/Contrast.h"
#include "menubar/MenuBar.h"
#include "menubar/MenuBarIcon.h"
#include "menubar/MenuStats.h"
#include "menubar/MenuStores.h"
#include "menubar/OpenBin.h"
#include "pixelart/CauldronArt.h"
#include "platform/Clock.h"
#include "platform/fakes/FakeTrayHost.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "progression/Achievement.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "support/TempHome.h"

using namespace emberpot;

namespace {

// In seconds, as the stores count time; the statistics test goes back whole days from here.
const Date kNow = 7.4e8;

using Stores = test::MenuStores;  // its clock starts at 7.4e8, kNow

// Items that exist and are shown, once the deletions asked for have happened.
int shownItems(const FakeTrayHost& host) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return int(host.shownItems().size());
}

TEST(MenuBar, SwitchingMakesAndRemovesOneItem) {
  Stores s;
  FakeTrayHost host;
  MenuBar bar(s.sources(), {}, &host);
  EXPECT_EQ(shownItems(host), 0);
  bar.setVisible(true);
  bar.setVisible(true);
  ASSERT_TRUE(bar.item());
  const auto* item = static_cast<FakeTrayItem*>(bar.item());
  EXPECT_EQ(item->toolTip(), "Emberpot");
  EXPECT_FALSE(item->icon().isNull());
  EXPECT_EQ(item->menu(), bar.menu());
  EXPECT_EQ(shownItems(host), 1);
  // Built already, for panels that read it without opening it.
  EXPECT_FALSE(bar.menu()->actions().isEmpty());

  for (int round = 0; round < 2; ++round) {
    bar.setVisible(false);
    EXPECT_FALSE(bar.item());
    EXPECT_EQ(shownItems(host), 0);
    bar.setVisible(true);
  }
  EXPECT_EQ(shownItems(host), 1);
  EXPECT_EQ(bar.findChildren<TrayItem*>().size(), 1);
}

// The form of the menu follows the tray: a panel that draws it gets text only. A click the tray
// leaves to us opens our own popup, with the figures, beside the click: the item's own menu
// where the tray draws none, else a second one, and the panel's copy stays text.
TEST(MenuBar, TheTrayDecidesWhoDrawsTheMenu) {
  for (const bool exports : {false, true}) {
    SCOPED_TRACE(exports ? "exported" : "popup");
    Stores s;
    FakeTrayHost host(true, exports);
    MenuBar bar(s.sources(), {}, &host);
    bar.setVisible(true);
    ASSERT_TRUE(bar.item());
    EXPECT_EQ(bar.form(), exports ? TrayMenuForm::exported : TrayMenuForm::popup);
    const auto hasFigures = [](const QMenu* menu) {
      return qobject_cast<QWidgetAction*>(menu->actions().value(0)) != nullptr;
    };
    EXPECT_EQ(hasFigures(bar.menu()), !exports);
    EXPECT_EQ(bar.popupMenu() == bar.menu(), !exports);

    static_cast<FakeTrayItem*>(bar.item())->click(QPoint(40, 30));
    QMenu* popup = bar.popupMenu();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), popup);
    EXPECT_TRUE(hasFigures(popup));
    EXPECT_EQ(popup->geometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(hasFigures(bar.menu()), !exports);
    popup->hide();
  }
}

TEST(MenuBar, WaitsForATrayAndUsesTheFirstOneThatComes) {
  Stores s;
  FakeTrayHost host(false);
  MenuBar bar(s.sources(), {}, &host);
  bar.setVisible(true);
  EXPECT_TRUE(bar.isVisible());
  EXPECT_FALSE(bar.item());
  EXPECT_TRUE(host.watching());

  host.setAvailable(true);
  EXPECT_TRUE(bar.item());
  EXPECT_FALSE(host.watching());
  // A tray that goes away takes the item with it as far as the panel is concerned; the item
  // comes back when the tray returns, so it stays.
  host.setAvailable(false);
  host.setAvailable(true);
  EXPECT_EQ(shownItems(host), 1);

  bar.setVisible(false);
  host.setAvailable(false);
  host.setAvailable(true);
  EXPECT_EQ(shownItems(host), 0);
  EXPECT_FALSE(host.watching());
}

TEST(MenuBar, HidingFromItsOwnMenuIsSafe) {
  Stores s;
  FakeTrayHost host;
  MenuBar bar(s.sources(), {}, &host);
  QObject::connect(&s.settings, &Settings::showMenuBarIconChanged, &bar, &MenuBar::setVisible);
  bar.setVisible(true);
  QAction* hide = nullptr;
  for (QAction* a : bar.menu()->actions())
    if (a->text() == "Hide Tray Icon") hide = a;
  ASSERT_TRUE(hide);
  hide->trigger();  // the menu and its item outlive their own action
  EXPECT_FALSE(bar.item());
  EXPECT_EQ(shownItems(host), 0);
}

// The icon: the kept rows of the grid, one pixel a letter, metal opaque and the rest clear.
TEST(MenuBarIcon, FollowsThePotGrid) {
  const QImage& icon = MenuBar::icon();
  ASSERT_EQ(icon.size(), QSize(32, 31));
  // Two pixels to each logical unit: 32 by 31 pixels become 16 by 15.5.
  EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(16, 15.5));
  // The same y is used for the grid and the icon, which holds only while no row is dropped from
  // among the first 31.
  const Grid& pot = CauldronArt::pot();
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Only these five letters are opaque; any other letter in the grid has to come out clear.
      const bool metal = QByteArray("KDBHW").contains(pot[y][x]);
      ASSERT_EQ(qAlpha(icon.pixel(x, y)), metal ? 255 : 0) << x << "," << y << " " << pot[y][x];
    }
  }
}

// The panel's pictures: one per size, square, each pixel a whole grey of the art or empty,
// the pot at whole multiples of its own pixels (or of its halved form below 32 pixels).
TEST(MenuBarIcon, PicturesAreWholeArtPixelsAtEverySize) {
  const QImage art = MenuBar::icon().convertToFormat(QImage::Format_ARGB32);
  const PixelCanvas half = MenuBarIcon::canvas(MenuBarIcon::halved(CauldronArt::pot()));
  ASSERT_EQ(QSize(half.width(), half.height()), QSize(16, 16));
  QSet<QRgb> greys;
  for (const char letter : MenuBarIcon::palette().letters()) {
    const Pixel p = *MenuBarIcon::palette().find(letter);
    greys.insert(qRgba(p.r, p.g, p.b, p.a));
  }
  const struct {
    int edge;
    int scale;  // art pixels to a picture pixel's side
    bool halved;
    QPoint at;  // the top-left corner of the pot
  } cases[] = {{16, 1, true, {0, 0}},  {22, 1, true, {3, 3}},  {24, 1, true, {4, 4}},
               {32, 1, false, {0, 0}}, {48, 1, false, {8, 8}}, {64, 2, false, {0, 1}}};
  const QIcon icon = MenuBarIcon::trayIcon();
  QList<QSize> sizes;
  for (const int edge : MenuBarIcon::kSizes) sizes.append(QSize(edge, edge));
  EXPECT_EQ(icon.availableSizes(), sizes);
  ASSERT_EQ(std::size(cases), std::size(MenuBarIcon::kSizes));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    const QImage shown = MenuBarIcon::picture(c.edge);
    ASSERT_EQ(shown.size(), QSize(c.edge, c.edge));
    EXPECT_EQ(icon.pixmap(QSize(c.edge, c.edge)).toImage().convertToFormat(QImage::Format_ARGB32),
              shown);
    for (int y = 0; y < c.edge; ++y) {
      for (int x = 0; x < c.edge; ++x) {
        const QRgb pixel = shown.pixel(x, y);
        ASSERT_TRUE(qAlpha(pixel) == 0 || greys.contains(pixel)) << x << "," << y;
        const int ax = x >= c.at.x() ? (x - c.at.x()) / c.scale : -1;
        const int ay = y >= c.at.y() ? (y - c.at.y()) / c.scale : -1;
        QRgb expected = 0;
        if (c.halved) {
          const Pixel p = half.pixel(ax, ay);
          expected = qRgba(p.r, p.g, p.b, p.a);
        } else if (art.valid(ax, ay)) {
          expected = art.pixel(ax, ay);
        }
        if (qAlpha(expected) == 0) expected = 0;
        ASSERT_EQ(qAlpha(pixel) == 0 ? 0u : pixel, expected) << x << "," << y;
      }
    }
  }
}

// Each 2 × 2 block of the grid becomes one letter: the outline wherever it is, so the edge
// stays closed; nothing for a lone letter; else the commonest, the darker of a tie.
TEST(MenuBarIcon, HalvingKeepsTheOutline) {
  const struct {
    Grid grid;
    Grid expected;
  } cases[] = {
      {{"K.", ".."}, {"K"}},
      {{"BB", "BK"}, {"K"}},
      {{"B.", ".."}, {"."}},
      {{"BB", "B."}, {"B"}},
      {{"BD", "DB"}, {"D"}},
      {{"HH", "WB"}, {"H"}},
      {{"gG", "LS"}, {"."}},     // acid and shadow are not drawn
      {{"BBK", "BB."}, {"BK"}},  // an odd column or row counts as empty beyond its end
      {{"BB", "BB", "K."}, {"B", "K"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MenuBarIcon::halved(c.grid), c.expected) << c.grid.join('|').toStdString();
}

TEST(MenuBarIcon, DropsRowsOfOnlySpaceAndShadow) {
  // Rows 0, 2 and 5 hold nothing but dots and S, so three rows remain. The width is that of the
  // longest row: "KK" is filled up with clear pixels to "##..". The G in ".GBW" is clear too,
  // which gives "..##".
  const Grid grid = {"....", "..K.", "SSSS", ".GBW", "KK", "..S."};
  const PixelCanvas canvas = MenuBarIcon::canvas(grid);
  EXPECT_EQ(canvas.width(), 4);
  EXPECT_EQ(canvas.height(), 3);
  const QList<QByteArray> expected = {"..#.", "..##", "##.."};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(canvas.pixel(x, y).a != 0, expected[y][x] == '#') << x << "," << y;
}

using test::contrast;

// Drawn on a dark and on a light panel, the outline stands out from both.
TEST(MenuBarIcon, OutlineReadsOnDarkAndLightPanels) {
  const Grid& pot = CauldronArt::pot();
  for (const QColor panel : {QColor(0x20, 0x20, 0x20), QColor(0xF0, 0xF0, 0xF0)}) {
    // No alpha channel, so the pixels read back are what a panel would show after blending.
    QImage shown(32, 31, QImage::Format_RGB32);
    shown.fill(panel);
    // At the icon's own pixel density: one icon pixel to one pixel here.
    shown.setDevicePixelRatio(MenuBar::icon().devicePixelRatio());
    // The temporary painter is destroyed at the end of this statement, so the drawing is finished
    // before the pixels are read.
    QPainter(&shown).drawImage(QPoint(0, 0), MenuBar::icon());
    int outline = 0;
    for (int y = 0; y < 31; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (pot[y][x] != 'K') continue;
        ++outline;
        // The outline is opaque, so the same colour has to pass on both panels. That leaves a
        // narrow band: a luminance of at least about 0.143 for the dark panel and at most about
        // 0.257 for the light one.
        EXPECT_GE(contrast(shown.pixel(x, y), panel.rgb()), 3.0)
            << panel.name().toStdString() << " " << x << "," << y;
      }
    }
    // Without a single K in the grid, the loops above would pass without checking anything.
    EXPECT_GT(outline, 0);
  }
}

struct StatsCase {
  const char* name;
  int fedToday = 0;
  int fedBefore = 0;  // on an earlier day
  // Stored as given, so it can hold ids that no achievement has.
  QStringList unlocked;
  QString figures;
  QString caption;
};

class MenuStatsText : public ::testing::TestWithParam<StatsCase> {};

TEST_P(MenuStatsText, SaysWhatTheLedgerHolds) {
  const StatsCase& c = GetParam();
  Stores s;
  // Each sacrifice is 1,200,000 bytes and carries the clock's current time, so the clock has to be
  // set before the call.
  const auto feed = [&](int count) {
    QList<Sacrifice> batch;
    for (int i = 0; i < count; ++i)
      batch.append(Sacrifice::make(FileUrl::fromPath("/home/u/f"), 1'200'000, DisposeMode::bin,
                                   s.clock.now(), std::nullopt));
    s.ledger.record(batch);
  };
  // The earlier day is recorded first. With 1 before and 3 today, the totals are 4 sacrifices and
  // 4.8 MB, while today's share is 3 items and 3.6 MB.
  s.clock.setNow(kNow - 3 * 86400);
  feed(c.fedBefore);
  s.clock.setNow(kNow);
  feed(c.fedToday);
  Progress p = s.progression.progress();
  p.unlocked = c.unlocked;
  // Written by hand, so the cases check how a streak is shown, not how it is counted.
  p.streak = c.fedToday > 0 ? 1 : 0;
  s.defaults.setData(Progression::kDefaultsKey, p.encode());
  // Built after the data was stored, so it starts from the progress written above.
  const Progression reloaded(s.defaults, s.clock, nullptr, &s.ledger);

  const MenuStats::Text text = MenuStats::text(s.ledger, reloaded, kNow);
  EXPECT_EQ(text.figures(), c.figures);
  EXPECT_EQ(text.caption, c.caption);
}

// Sizes are decimal, 1.2 MB for 1,200,000 bytes. "sacrifice" and "item" take a plural for 0 and
// for 2 or more, but "day streak" stays as it is. In the last case three ids are stored and two
// are known, hence 2 of 19; that total changes with the list of achievements.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStatsText,
    ::testing::Values(StatsCase{"Fresh",
                                0,
                                0,
                                {},
                                "0 sacrifices · 0 bytes consumed · 0 day streak",
                                "Today: 0 items, 0 bytes · 0 of 19 achievements"},
                      StatsCase{"OneToday",
                                1,
                                0,
                                {},
                                "1 sacrifice · 1.2 MB consumed · 1 day streak",
                                "Today: 1 item, 1.2 MB · 0 of 19 achievements"},
                      StatsCase{"OnlyEarlierDays",
                                0,
                                2,
                                {},
                                "2 sacrifices · 2.4 MB consumed · 0 day streak",
                                "Today: 0 items, 0 bytes · 0 of 19 achievements"},
                      StatsCase{"UnknownIdsAreNotCounted",
                                3,
                                1,
                                {"first", "retired-long-ago", "items10"},
                                "4 sacrifices · 4.8 MB consumed · 1 day streak",
                                "Today: 3 items, 3.6 MB · 2 of 19 achievements"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuStats, KeepsItsWidthAndFollowsTheLedger) {
  Stores s;
  MenuStats view(s.ledger, s.progression, s.clock);
  view.adjustSize();
  EXPECT_EQ(view.width(), MenuStats::kWidth);
  // Nearly a thousand terabytes, to give a long size text that could push the view wider.
  s.ledger.record({Sacrifice::make(FileUrl::fromPath("/home/u/huge"), 987'654'321'098'765,
                                   DisposeMode::bin, kNow, std::nullopt)});
  view.adjustSize();
  EXPECT_EQ(view.width(), MenuStats::kWidth);
  // Nothing told the view to refresh, so it must have followed the ledger by itself.
  EXPECT_EQ(view.shown().count, "1");
  // Only the start is compared, which leaves the wording of the huge size open.
  EXPECT_TRUE(view.shown().caption.startsWith("Today: 1 item, "));
  EXPECT_FALSE(view.accessibleName().isEmpty());
}

struct ClipboardCase {
  const char* name;
  QMap<QString, QByteArray> formats;
  // Bytes, not text, because a file name on Linux need not be valid UTF-8.
  QList<QByteArray> paths;
};

class ClipboardFilesRead : public ::testing::TestWithParam<ClipboardCase> {};

TEST_P(ClipboardFilesRead, TakesOnlyLocalFileLists) {
  // Filled by hand, so the desktop's real clipboard is neither read nor changed.
  QMimeData data;
  for (auto it = GetParam().formats.begin(); it != GetParam().formats.end(); ++it)
    data.setData(it.key(), it.value());
  QList<QByteArray> paths;
  for (const QUrl& url : ClipboardFiles::read(data)) paths.append(FileUrl::path(url));
  EXPECT_EQ(paths, GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardFilesRead,
    ::testing::Values(
        ClipboardCase{"GnomeList",
                      {{"x-special/gnome-copied-files",
                        "copy\nfile:///home/u/a%20b.txt\nsftp://host/x\nfile:///home/u/caf%E9\n"}},
                      {"/home/u/a b.txt", "/home/u/caf\xE9"}},
        ClipboardCase{"CutGnomeList",
                      {{"x-special/gnome-copied-files", "cut\r\nfile:///home/u/c\r\n"}},
                      {"/home/u/c"}},
        ClipboardCase{"UriList",
                      {{"text/uri-list", "file:///home/u/d\r\nhttps://example.org/\r\n"}},
                      {"/home/u/d"}},
        ClipboardCase{"CommentsAndLocalhost",
                      {{"text/uri-list",
                        "# copied\r\nfile://localhost/home/u/g\r\nfile://host/home/u/h\r\n"}},
                      {"/home/u/g"}},
        ClipboardCase{"PathsAsTextAreNotFiles", {{"text/plain", "/home/u/e\n/home/u/f\n"}}, {}},
        ClipboardCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BinCase {
  const char* name;
  QByteArray desktop;
  std::optional<bool> launcherSays;  // absent: xdg-open must not be asked
  bool folderOpened;
};

class OpenBinCases : public ::testing::TestWithParam<BinCase> {};

TEST_P(OpenBinCases, FallsBackOnTheFolder) {
  const BinCase& c = GetParam();
  // Nothing creates this folder beforehand, so where the mode is checked below, OpenBin made it.
  const QByteArray files = test::home() + "/bin-" + c.name + "/Trash/files";
  QStringList launched;
  QList<QUrl> opened;
  OpenBin::open(
      c.desktop, files,
      [&](const QString& program, const QStringList& args, std::function<void(bool)> done) {
        launched.append(program + " " + args.join(' '));
        // Answers before the launch call returns. Where no launch is expected it claims success,
        // so asking by mistake would also leave the folder unopened and fail both checks.
        done(c.launcherSays.value_or(true));
      },
      [&](const QUrl& url) {
        opened.append(url);
        return true;
      });
  // Tests whether the optional holds a value, not the value: in DesktopCannot it holds false, and
  // the launch is still expected.
  EXPECT_EQ(launched, c.launcherSays ? QStringList{"xdg-open trash:///"} : QStringList{});
  EXPECT_EQ(opened, c.folderOpened ? QList<QUrl>{FileUrl::fromPath(files)} : QList<QUrl>{});
  struct stat st {};
  if (c.folderOpened) {
    ASSERT_EQ(stat(files.constData(), &st), 0);
    // The folder is for its owner alone, whatever the umask would have allowed.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
}

// The three ways through: the launcher succeeds, it fails and the folder is opened instead, or it
// is not asked and the folder is opened directly.
INSTANTIATE_TEST_SUITE_P(Cases, OpenBinCases,
                         ::testing::Values(BinCase{"Desktop", "KDE", true, false},
                                           BinCase{"DesktopCannot", "XFCE", false, true},
                                           BinCase{"BareSession", "", std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
