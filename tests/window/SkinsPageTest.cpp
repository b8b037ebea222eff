/*
 * Checks that the skins page mirrors the player's progression: which tiles are unlocked, which is
 * selected, and what tooltips, accessible names and focus policies say about it. Most tests share
 * one page over the fixture's progression, change that progression or press a tile, and read both
 * sides again. The pick suite builds a whole window instead, to see a choice reach the cauldron
 * and the chart. Further tests measure the grid's geometry and follow the arrow, Tab and Return
 * keys. The current skin in CauldronArt is shared by the whole process, so the fixture puts it
 * back around each test.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "Stores.h"
#include "pixelart/CauldronArt.h"
#include "window/AdaptiveGridLayout.h"
#include "window/CauldronView.h"
#include "window/SkinChoice.h"
#include "window/SkinTile.h"
#include "window/SkinsPage.h"
#include "window/StatsWindow.h"
#include "window/ToneLabel.h"
#include "window/WeekChart.h"

namespace emberpot {
namespace {

// Secret achievements share one vague text so that the hint does not give them away. A skin that
// no achievement rewards yields no value at all, which differs from an empty text.
TEST(UnlockHintTest, NamesTheAchievementUnlessItIsSecret) {
  const struct {
    const Skin& skin;
    std::optional<QString> hint;
  } cases[] = {
      {Skin::copper(), "Getting Warm"},
      {Skin::cobalt(), "Regular Customer"},
      {Skin::gold(), "a very hard achievement"},
      {Skin::voidSkin(), "a very hard achievement"},
      {Skin::iron(), std::nullopt},  // nothing rewards the default skin
  };
  for (const auto& c : cases) EXPECT_EQ(unlockHint(c.skin), c.hint) << c.skin.id.toStdString();
}

class SkinsPageTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so `page` already exists when the skin is set here.
  SkinsPageTest() { CauldronArt::setCurrent(Skin::iron()); }
  // Because the next test's page is built before its constructor body, the reset here is what lets
  // that page start from iron after a test that picked another skin.
  ~SkinsPageTest() override { CauldronArt::setCurrent(Skin::iron()); }

  // Finds a tile by its skin, not by its position. The result is null when no tile has that skin,
  // and the callers use it unchecked, so pass skins from the catalogue.
  SkinTile* tile(const Skin& skin) {
    for (SkinTile* t : page.tiles())
      if (t->choice().skin == skin) return t;
    return nullptr;
  }
  // Writes the encoded record straight to the store. The ids replace the whole list, and they name
  // achievements, not skins. Make a Progression after the call to read them, as the pick test
  // does.
  void unlock(QStringList ids) {
    Progress p = s.progression.progress();
    p.unlocked = std::move(ids);
    s.defaults.setData(Progression::kDefaultsKey, p.encode());
  }

  testing::Stores s;
  // Has to come after the stores: it is built from their progression and must be destroyed before
  // them.
  SkinsPage page{s.progression};
};

TEST_F(SkinsPageTest, AFreshRecordOffersOnlyIronAndLocksTheRest) {
  // The loop uses one index for both lists, so a difference in length has to stop the test here.
  ASSERT_EQ(page.tiles().size(), Skin::all().size());
  for (qsizetype i = 0; i < page.tiles().size(); ++i) {
    const SkinTile* t = page.tiles()[i];
    const Skin& skin = Skin::all()[i];
    SCOPED_TRACE(skin.id.toStdString());
    EXPECT_EQ(t->choice().skin, skin) << "catalogue order";
    const bool iron = skin == Skin::iron();
    EXPECT_EQ(t->isUnlocked(), iron);
    EXPECT_EQ(t->isSelected(), iron);
    // The query takes a non-const object; the cast serves that signature and the tile is only
    // read.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<SkinTile*>(t));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    EXPECT_EQ(a->state().disabled, !iron);
    EXPECT_EQ(a->state().checked, iron);
    EXPECT_EQ(a->text(QAccessible::Name), iron ? "Iron, selected" : skin.name + ", locked");
    EXPECT_EQ(t->focusPolicy(), iron ? Qt::StrongFocus : Qt::NoFocus)
        << "locked tiles are read by the arrow keys, not stopped at by Tab";
  }
  EXPECT_EQ(tile(Skin::iron())->toolTip(), "The one you started with.");
  EXPECT_EQ(tile(Skin::copper())->toolTip(), "Locked: Getting Warm");
  EXPECT_EQ(tile(Skin::gold())->toolTip(), "Locked: a very hard achievement");
  EXPECT_EQ(page.blurb()->text(), "The one you started with.");
}

TEST_F(SkinsPageTest, LockedPicturesAreGreyAndUnlockedOnesInColour) {
  // A pixel is grey when its three channels are equal: (120, 120, 120) passes and (120, 110, 120)
  // fails. Fully transparent pixels are skipped, since their colour is not seen.
  const auto greyOnly = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (qAlpha(p) && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))) return false;
      }
    return true;
  };
  EXPECT_EQ(tile(Skin::gold())->picture().size(), QSize(68, 68));
  EXPECT_TRUE(greyOnly(tile(Skin::gold())->picture()));
  EXPECT_FALSE(greyOnly(tile(Skin::iron())->picture()));
  // The still picture: no bubbles or wisp, the same on every call.
  EXPECT_EQ(SkinTile::stillPicture(Skin::iron(), 2, false), tile(Skin::iron())->picture());
}

TEST_F(SkinsPageTest, PressingALockedTileDoesNothing) {
  page.resize(340, 600);
  page.show();
  // Counts signals and not just the final skin, so a press that set iron once more would be
  // noticed too.
  QSignalSpy changes(&s.progression, &Progression::progressChanged);
  SkinTile* gold = tile(Skin::gold());
  QTest::mouseClick(gold, Qt::LeftButton);
  // A locked tile takes no focus from Tab or a click, but code can still give it focus, so the
  // keys are tried on it as well.
  gold->setFocus();
  QTest::keyClick(gold, Qt::Key_Space);
  QTest::keyClick(gold, Qt::Key_Return);
  gold->click();
  QAccessibleActionInterface* actions =
      QAccessible::queryAccessibleInterface(gold)->actionInterface();
  // Either form is accepted: no action interface, or one that offers no actions.
  EXPECT_TRUE(!actions || actions->actionNames().isEmpty());
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(s.progression.progress().skin, "iron");
  EXPECT_TRUE(tile(Skin::iron())->isSelected());
}

struct Pick {
  const char* name;
  // Receives the tile to choose, so that the same expectations serve a mouse, a keyboard and a
  // screen reader.
  std::function<void(SkinTile*)> press;
};

class SkinsPagePick : public SkinsPageTest, public ::testing::WithParamInterface<Pick> {};

// Picking a skin redraws the whole window in it at once: the highlight, the text under the
// grid, the cauldron at the top and the chart's colours.
TEST_P(SkinsPagePick, AnUnlockedTileBecomesTheSkinOfEverything) {
  unlock({"first", "items10"});
  // Made after unlock(), so that it reads the changed record; the window and the page below have
  // to share this one and not the fixture's.
  Progression progression(s.defaults, s.clock, nullptr);
  StatsWindow window(s.ledger, s.settings, progression, s.clock, s.timers);
  auto* skins = new SkinsPage(progression);
  window.setPage(StatsWindow::Tab::skins, skins);
  window.setTab(StatsWindow::Tab::skins);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Position 1 in catalogue order. The assertion on the next line guards that assumption before
  // anything is pressed.
  SkinTile* copper = skins->tiles()[1];
  ASSERT_EQ(copper->choice().skin, Skin::copper());
  ASSERT_TRUE(copper->isUnlocked());
  EXPECT_EQ(copper->toolTip(), "Warm metal, same old acid.");

  GetParam().press(copper);
  EXPECT_EQ(progression.progress().skin, "copper");
  EXPECT_EQ(CauldronArt::current().id, "copper");
  EXPECT_TRUE(copper->isSelected());
  EXPECT_FALSE(skins->tiles()[0]->isSelected());
  EXPECT_EQ(skins->blurb()->text(), "Warm metal, same old acid.");
  EXPECT_EQ(window.cauldron()->skin().id, "copper");
  EXPECT_EQ(window.weekChart()->skin().id, "copper");
  EXPECT_EQ(copper->nameFont().weight(), QFont::DemiBold);
  EXPECT_EQ(skins->tiles()[0]->nameFont().weight(), QFont::Normal);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SkinsPagePick,
    ::testing::Values(Pick{"Mouse", [](SkinTile* t) { QTest::mouseClick(t, Qt::LeftButton); }},
                      Pick{"Keyboard",
                           [](SkinTile* t) {
                             t->setFocus();
                             QTest::keyClick(t, Qt::Key_Space);
                           }},
                      Pick{"ScreenReader",
                           [](SkinTile* t) {
                             // Invokes the press action directly, with no mouse or key event.
                             QAccessible::queryAccessibleInterface(t)->actionInterface()->doAction(
                                 QAccessibleActionInterface::pressAction());
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// The column count is the largest n for which 96n + 12(n - 1) fits the width, which is (width +
// 12) / 108 rounded down. At 203 that is 215 / 108, so 1; at 204 it is 216 / 108, so 2. The cases
// 420 and 528 are likewise the first widths for 4 and 5 columns.
TEST_F(SkinsPageTest, ColumnsAreAsManyAsFitAtNinetySixPixelsAndTwelveApart) {
  const struct {
    int width;
    int columns;
  } cases[] = {{150, 1}, {203, 1}, {204, 2}, {328, 3}, {420, 4}, {528, 5}};
  QScrollArea scroll;
  // The page follows the viewport's width, and with no frame or scroll bars the viewport is
  // exactly as wide as the tested case.
  scroll.setWidgetResizable(true);
  scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll.setFrameShape(QFrame::NoFrame);
  auto* gallery = new SkinsPage(s.progression);
  scroll.setWidget(gallery);
  scroll.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    scroll.resize(c.width, 300);
    // Pending resize events are delivered and the layout is then applied, so that the geometry
    // read below belongs to the new width.
    QCoreApplication::processEvents();
    gallery->layout()->activate();
    EXPECT_EQ(gallery->grid()->columns(), c.columns);
    const QList<SkinTile*>& tiles = gallery->tiles();
    const int first = tiles[0]->geometry().left();
    const int last = tiles[c.columns - 1]->geometry().right();
    // QRect's right() is the last pixel inside, hence the + 1. The gap below subtracts 1 for the
    // same reason: a tile ending at 95 and one starting at 108 are 12 apart.
    EXPECT_EQ(last - first + 1, c.width) << "the columns share the whole width";
    for (int i = 1; i < c.columns; ++i) {
      EXPECT_EQ(tiles[i]->geometry().left() - tiles[i - 1]->geometry().right() - 1, 12);
      // The width left after the gaps may not divide evenly: at 328 there are 304 pixels for 3
      // columns, so the tiles are 101 or 102 wide.
      EXPECT_LE(std::abs(tiles[i]->width() - tiles[0]->width()), 1);
      EXPECT_GE(tiles[i]->width(), std::min(96, c.width));
    }
    if (c.columns < tiles.size()) {
      EXPECT_GT(tiles[c.columns]->y(), tiles[0]->y()) << "next row";
    }
    // The page is as tall as its rows: the last tile and the text under the grid are inside,
    // and nothing but empty space is scrolled past them.
    EXPECT_GE(gallery->height(), gallery->blurb()->geometry().bottom());
    // A page shorter than the viewport is stretched to its height, so the viewport's height is an
    // allowed size too.
    EXPECT_LE(gallery->height(),
              std::max(scroll.viewport()->height(),
                       gallery->blurb()->geometry().bottom() + 1 + SkinsPage::kSpaceBelow));
    EXPECT_GT(gallery->blurb()->y(), tiles.last()->geometry().bottom());
  }
}

TEST_F(SkinsPageTest, ArrowKeysMoveBetweenTiles) {
  // This width gives three columns, so Down from tile 1 lands on tile 1 + 3 = 4. The tiles reached
  // here are still locked, and the arrows must visit them all the same.
  page.resize(328, 600);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  page.layout()->activate();
  ASSERT_EQ(page.grid()->columns(), 3);
  page.tiles()[0]->setFocus();
  QTest::keyClick(page.tiles()[0], Qt::Key_Right);
  EXPECT_TRUE(page.tiles()[1]->hasFocus());
  QTest::keyClick(page.tiles()[1], Qt::Key_Down);
  EXPECT_TRUE(page.tiles()[4]->hasFocus());
  QTest::keyClick(page.tiles()[4], Qt::Key_End);
  EXPECT_TRUE(page.tiles().last()->hasFocus());
  QTest::keyClick(page.tiles().last(), Qt::Key_Down);
  EXPECT_TRUE(page.tiles().last()->hasFocus()) << "no tile below the last row";
  EXPECT_EQ(s.progression.progress().skin, "iron") << "moving never picks";
}

// Tab visits only the tiles that can be chosen, and follows unlocking.
TEST_F(SkinsPageTest, TabPassesOverLockedTiles) {
  page.resize(328, 600);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  const auto tabStops = [this] {
    QStringList stops;
    for (SkinTile* t : page.tiles())
      if (t->focusPolicy() & Qt::TabFocus) stops.append(t->choice().skin.id);
    return stops;
  };
  EXPECT_EQ(tabStops(), QStringList({"iron"}));
  tile(Skin::iron())->setFocus(Qt::TabFocusReason);
  // With a single stop, Tab goes round and arrives at the same tile.
  QTest::keyClick(tile(Skin::iron()), Qt::Key_Tab);
  EXPECT_TRUE(tile(Skin::iron())->hasFocus()) << "the only stop on the page";

  s.progression.unlockAll();
  EXPECT_EQ(tabStops().size(), page.tiles().size());
  s.progression.reset();
  EXPECT_EQ(tabStops(), QStringList({"iron"}));
}

TEST_F(SkinsPageTest, ReturnChoosesTheFocusedSkin) {
  s.progression.unlockAll();
  page.show();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    SkinTile* gold = tile(Skin::gold());
    SkinTile* iron = tile(Skin::iron());
    // Aims at the tile that is not selected: Return picks gold, then Enter picks iron. Aiming at
    // gold twice would let Enter pass without doing anything.
    SkinTile* to = s.progression.progress().skin == "gold" ? iron : gold;
    to->setFocus();
    QTest::keyClick(to, key);
    EXPECT_EQ(s.progression.progress().skin, to->choice().skin.id) << key;
  }
}

TEST_F(SkinsPageTest, UnlockingElsewhereOpensTheTilesInPlace) {
  SkinTile* gold = tile(Skin::gold());
  s.progression.unlockAll();
  // The same object must survive the change, so that pointers and focus held on a tile stay valid.
  EXPECT_EQ(tile(Skin::gold()), gold);
  EXPECT_TRUE(gold->isUnlocked());
  EXPECT_EQ(gold->toolTip(), "Ten thousand souls buy a lot of gilding.");
  EXPECT_EQ(gold->accessibleName(), "Gold");
  s.progression.select(Skin::gold());
  EXPECT_EQ(gold->accessibleName(), "Gold, selected");
  // Gold is the selected skin at this point, so the reset has to lock it and also move the
  // selection and the text back to iron.
  s.progression.reset();
  EXPECT_FALSE(gold->isUnlocked());
  EXPECT_TRUE(tile(Skin::iron())->isSelected());
  EXPECT_EQ(page.blurb()->text(), "The one you started with.");
}

}  // namespace
}  // namespace emberpot
