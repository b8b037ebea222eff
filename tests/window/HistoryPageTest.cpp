/*
 * Tests the history page from ledger to screen: records go into the ledger, the model turns them
 * into rows, and the checks read the model, the painted pixels, the accessible tree, the action
 * bar and the menu. One fixture owns the stores and the page, whose callbacks only log what they
 * are handed, so restoring and deleting are seen as calls and no such work is carried out. New
 * records land on top, so a test that adds c, b and a in that order sees a in row 0. Parameterised
 * suites cover row states, selections and the ways to trigger an action.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include "Stores.h"
#include "common/ByteFormat.h"
#include "common/FileUrl.h"
#include "window/HistoryDelegate.h"
#include "window/HistoryList.h"
#include "window/HistoryModel.h"
#include "window/HistoryPage.h"

namespace emberpot {
namespace {

// How a record ended up; each kind is one row state of the list.
enum class Kind { restorable, putBack, deleted, lost, dissolved, unlocated };

// There is no default case, so a compiler that checks enum switches can point out a kind that was
// added without a name.
const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::restorable:
      return "restorable";
    case Kind::putBack:
      return "putBack";
    case Kind::deleted:
      return "deleted";
    case Kind::lost:
      return "lost";
    case Kind::dissolved:
      return "dissolved";
    case Kind::unlocated:
      return "unlocated";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return "?";
}

// Keeps the order of the records, so comparing its result checks the order as well as the
// membership; pickedOf() below checks membership only.
QList<QUuid> idsOf(const QList<Sacrifice>& records) {
  QList<QUuid> ids;
  for (const Sacrifice& s : records) ids.append(s.id);
  return ids;
}

// A separator is written as a dash, so an expected list also fixes where it stands between the
// actions.
QStringList texts(const QMenu* menu) {
  QStringList out;
  for (const QAction* action : menu->actions())
    out.append(action->isSeparator() ? QStringLiteral("—") : action->text());
  return out;
}

// The darkest grey in `area` of `image` (0 black, 255 white).
int darkest(const QImage& image, const QRect& area) {
  // Starts from white, so an empty area, for which the loops never run, gives 255.
  int best = 255;
  // QRect's bottom() and right() are the last row and column inside it (top + height - 1), hence
  // <= in both loops.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      best = std::min(best, qGray(image.pixel(x, y)));
  return best;
}

// One matching pixel is enough, so a thin symbol on a white background is still found.
bool hasGreen(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Green has to stand out from the other two channels: (60, 180, 90) passes, while white and
      // a grey such as (180, 180, 180) fail on red.
      if (c.green() > 150 && c.red() < 120 && c.blue() < 140) return true;
    }
  return false;
}

// GoogleTest builds a new fixture for each test, so records, selection and logged calls start out
// empty every time.
class HistoryPageTest : public ::testing::Test {
 protected:
  HistoryPageTest() {
    // Black on white whatever the desktop theme is: darkest() and hasGreen() compare against fixed
    // thresholds that hold only for dark text on a light background.
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    page.setPalette(light);
    // A fixed size keeps the row layout, and how much of a long list is in view, the same from run
    // to run.
    page.resize(360, 400);
  }

  // Records one item of this kind, fed `minutesAgo` before now; it becomes the top row.
  Sacrifice add(Kind kind, const QByteArray& name = "report.pdf", double minutesAgo = 5,
                qint64 bytes = 12'400) {
    const QUrl url = FileUrl::fromPath("/home/u/Documents/" + name);
    const QUrl binned = FileUrl::fromPath("/home/u/.local/share/Trash/files/" + name);
    // Both excluded kinds lack a location in the Bin, but for different reasons: a dissolved
    // record has the dissolve mode, an unlocated one has the bin mode and simply no trashed URL.
    const bool inBin = kind != Kind::dissolved && kind != Kind::unlocated;
    const Sacrifice s = Sacrifice::make(
        url, bytes, kind == Kind::dissolved ? DisposeMode::dissolve : DisposeMode::bin,
        s_.clock.now() - minutesAgo * 60, inBin ? std::optional<QUrl>(binned) : std::nullopt);
    // The record must be in the ledger before it is marked, because mark() refers to it by id. Its
    // three lists are put back, lost and deleted, in that order.
    s_.ledger.record({s});
    if (kind == Kind::putBack) s_.ledger.mark({s.id}, {}, {});
    if (kind == Kind::lost) s_.ledger.mark({}, {s.id}, {});
    if (kind == Kind::deleted) s_.ledger.mark({}, {}, {s.id});
    // Reads the record back, so the returned copy carries the mark just set, whereas `s` still has
    // the state it was made with. It is a snapshot: later marks don't show in it.
    return *s_.ledger.find(s.id);
  }

  HistoryList* list() const { return page.list(); }
  HistoryModel* model() const { return page.model(); }
  // Looks the row up by id on each call, so it stays right after other records have moved the row.
  QModelIndex at(const Sacrifice& s) const { return model()->indexOf(s.id); }
  void pick(const QList<Sacrifice>& records) {
    QSet<QUuid> ids;
    for (const Sacrifice& s : records) ids.insert(s.id);
    page.setPicked(ids);
  }
  // A set, like the page's own selection, so the order in which a test lists the records doesn't
  // matter.
  QSet<QUuid> pickedOf(const QList<Sacrifice>& records) const {
    QSet<QUuid> ids;
    for (const Sacrifice& s : records) ids.insert(s.id);
    return ids;
  }
  // In viewport coordinates, which is why the mouse events are sent to the viewport. Only a
  // restorable row has a button; for others the rectangle is empty and its centre means nothing.
  QPoint buttonCentre(const Sacrifice& s) const {
    return list()->restoreButtonRect(at(s)).center();
  }
  // The row of `s` as assistive technology finds it: by what it reads.
  QAccessibleInterface* accessibleRow(const Sacrifice& s) const {
    // Takes the first row whose name matches, so names have to be unique within a test that uses
    // this. Gives null when no row matches.
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list());
    for (int i = 0; i < rows->childCount(); ++i)
      if (rows->child(i)->text(QAccessible::Name) == s.name) return rows->child(i);
    return nullptr;
  }
  QRect onScreen(const QRect& local) const {
    // Only the corner needs mapping, since a move from viewport to screen leaves the size as it
    // is.
    return QRect(list()->viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  // What the action bar shows, in order.
  QStringList actionBar() const {
    QStringList out;
    // isVisibleTo() asks whether a button would be seen if the page were, so this works in tests
    // that never show the page.
    for (QPushButton* b : {page.testButton(), page.restoreButton(), page.deleteButton()})
      if (b->isVisibleTo(&page)) out.append(b->text());
    return out;
  }

  // Declared before the page, which is built from these stores: members are constructed in this
  // order and destroyed in reverse, so the page goes first.
  testing::Stores s_;
  // One inner list for each call, so the outer size counts the calls and the inner list keeps the
  // order handed over.
  QList<QList<Sacrifice>> restored, deleted;
  int tests = 0;
  HistoryPage page{s_.ledger, s_.clock, s_.timers,
                   HistoryPage::Actions{[this](const QList<Sacrifice>& r) { restored.append(r); },
                                        [this](const QList<Sacrifice>& r) { deleted.append(r); },
                                        [this] { ++tests; }}};
};

TEST_F(HistoryPageTest, AnEmptyLedgerShowsThePlaceholderAndTheFlameTest) {
  EXPECT_TRUE(page.showsPlaceholder());
  EXPECT_EQ(actionBar(), QStringList({"Test the flames"}));
  // Finds labels at any depth, hidden ones included, so an additional label anywhere on the page
  // makes the comparison below fail.
  const QList<QLabel*> labels = page.findChildren<QLabel*>();
  QStringList shown;
  for (const QLabel* label : labels) shown.append(label->text());
  EXPECT_EQ(shown, QStringList({"Nothing has been sacrificed yet.",
                                "Drop files on the cauldron tile to feed the cauldron."}));
  QTest::mouseClick(page.testButton(), Qt::LeftButton);
  EXPECT_EQ(tests, 1);

  // Nothing tells the page or the model about this record, so both have to follow the ledger by
  // themselves.
  add(Kind::restorable);
  EXPECT_FALSE(page.showsPlaceholder());
  EXPECT_EQ(model()->rowCount(), 1);
}

// What one kind of record should look like. `button` stands for the restore button both as a
// rectangle in the list and as an accessible child.
struct RowCase {
  Kind kind;
  const char* symbol;
  const char* status;
  bool green;
  bool dimmed;
  bool button;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as RowCase;
// without it, failures would print raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << nameOf(c.kind); }

class HistoryRowStates : public HistoryPageTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(HistoryRowStates, ShowTheirIconStatusOpacityAndButton) {
  const RowCase c = GetParam();
  // An ordinary undimmed row painted in the same image, so that the other row's strength and
  // colour can be judged against it and not against absolute values.
  const Sacrifice reference = add(Kind::restorable, "reference.txt", 90);
  const Sacrifice record = add(c.kind, "report.pdf", 2);
  const HistoryRow& row = model()->look(at(record).row());
  EXPECT_EQ(row.symbol, c.symbol);
  EXPECT_EQ(row.status, c.status);
  EXPECT_EQ(row.green, c.green);
  EXPECT_EQ(row.dimmed, c.dimmed);
  EXPECT_EQ(row.name, "report.pdf");
  EXPECT_EQ(row.size, formattedBytes(12'400));
  EXPECT_EQ(!list()->restoreButtonRect(at(record)).isEmpty(), c.button);
  EXPECT_EQ(model()->data(at(record), Qt::AccessibleTextRole).toString(), "report.pdf");
  // Compares the beginning only, as the description may go on after the status.
  EXPECT_TRUE(
      model()->data(at(record), Qt::AccessibleDescriptionRole).toString().startsWith(c.status));

  // Read out as a list item; only a row that shows the button has it as a child.
  QAccessibleInterface* item = accessibleRow(record);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->role(), QAccessible::ListItem);
  EXPECT_TRUE(item->text(QAccessible::Description).startsWith(c.status));
  EXPECT_EQ(item->childCount(), c.button ? 1 : 0);
  if (c.button) {
    EXPECT_EQ(item->child(0)->role(), QAccessible::Button);
    EXPECT_FALSE(item->child(0)->state().disabled);
  } else {
    EXPECT_EQ(item->child(0), nullptr);
  }

  // What is painted: the name at half strength when dimmed, the symbol green when dissolved.
  page.show();
  const QImage image = list()->viewport()->grab().toImage();
  // The grab has device pixels while the layout has logical ones. At a ratio of 2, a 30 by 10
  // rectangle at (10, 20) becomes 60 by 20 at (20, 40). The intersection cuts off negative
  // coordinates, which have no pixels to read.
  const qreal ratio = image.devicePixelRatio();
  const auto scaled = [ratio](const QRect& r) {
    return QRect((r.topLeft() * ratio), r.size() * ratio)
        .intersected(QRect(0, 0, 1 << 20, 1 << 20));
  };
  const QFont font = list()->font();
  // Asks the delegate for the same layout it paints with, using the list's own rectangles and
  // font, so the sampled areas match what was drawn.
  const auto parts = HistoryDelegate::layout(list()->visualRect(at(record)), row, font);
  const auto fullParts = HistoryDelegate::layout(list()->visualRect(at(reference)),
                                                 model()->look(at(reference).row()), font);
  const int name = darkest(image, scaled(parts.name));
  const int full = darkest(image, scaled(fullParts.name));
  // Black at half strength on white is a grey near 127 against about 0 at full strength, so a gap
  // of 60 leaves room for antialiasing. Two undimmed names have different letters and may still
  // differ slightly, hence the tolerance of 30.
  if (c.dimmed) {
    EXPECT_GT(name, full + 60);
  } else {
    EXPECT_NEAR(name, full, 30);
  }
  EXPECT_EQ(hasGreen(image, scaled(parts.icon)), c.green);
  // The ordinary icon must never count as green, or the check above would prove nothing.
  EXPECT_FALSE(hasGreen(image, scaled(fullParts.icon)));
}

// The record is fed 2 minutes before the clock's present time, so rows without a mark read "2
// minutes ago", while a mark replaces the time with the outcome. An unlocated row looks just like
// a restorable one except that it has no button.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HistoryRowStates,
    ::testing::Values(
        RowCase{Kind::restorable, "trash", "2 minutes ago", false, false, true},
        RowCase{Kind::putBack, "arrow.uturn.backward", "Put back", false, true, false},
        RowCase{Kind::deleted, "xmark.bin", "Deleted immediately", false, true, false},
        // Missing from the Bin: its usual icon, not dimmed, but nothing left to restore.
        RowCase{Kind::lost, "trash", "No longer in the Bin", false, false, false},
        RowCase{Kind::dissolved, "flame", "2 minutes ago", true, false, false},
        RowCase{Kind::unlocated, "trash", "2 minutes ago", false, false, false}));

TEST_F(HistoryPageTest, TheRestoreTipNamesTheFolderTheItemCameFrom) {
  const Sacrifice record = add(Kind::restorable);
  EXPECT_EQ(model()->look(0).restoreTip, "Restore to /home/u/Documents");
  page.show();
  const QPoint where = buttonCentre(record);
  // The event carries the position twice, for the viewport and for the screen, and both must name
  // the same point.
  QHelpEvent help(QEvent::ToolTip, where, list()->viewport()->mapToGlobal(where));
  // sendEvent() returns after the event is handled, so the tip can be read on the next line
  // without waiting.
  QCoreApplication::sendEvent(list()->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), "Restore to /home/u/Documents");
  // The tip belongs to the whole application, so it is hidden here to keep it from reaching a
  // later test.
  QToolTip::hideText();
}

// Hovering a row shows its whole name, however the row shortened it, and the folder it came
// from; the name is shown as it is, never read as markup.
TEST_F(HistoryPageTest, TheRowTipHasTheWholeNameAndItsFolder) {
  // One name too long for its row, one full of markup, and one dissolved item, whose tip has no
  // folder line.
  const struct {
    Kind kind;
    QByteArray name;
    QString tip;
  } cases[] = {
      {Kind::restorable, "a-name-far-too-long-for-one-row-of-the-history-list-at-all.pdf",
       "a-name-far-too-long-for-one-row-of-the-history-list-at-all.pdf\nFrom /home/u/Documents"},
      {Kind::putBack, "<b>bold &amp; loud.txt", "<b>bold &amp; loud.txt\nFrom /home/u/Documents"},
      {Kind::dissolved, "gone.txt", "gone.txt"},
  };
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  for (const auto& c : cases) {
    // Records pile up over the loop, but the newest is the top row, so the row under test stays in
    // view.
    const Sacrifice record = add(c.kind, c.name);
    const QRect row = list()->visualRect(at(record));
    // A third of the way across lies on the row but off its restore button, which has a tip of its
    // own.
    const QPoint where(row.left() + row.width() / 3, row.center().y());
    QHelpEvent help(QEvent::ToolTip, where, list()->viewport()->mapToGlobal(where));
    QCoreApplication::sendEvent(list()->viewport(), &help);
    QTextDocument shown;
    // Renders the tip as a rich text reader would. Had the name been passed on unescaped, "<b>bold
    // &amp; loud.txt" would come out as "bold & loud.txt" and fail the comparison.
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText(), c.tip);
    QToolTip::hideText();
  }
}

TEST_F(HistoryPageTest, ANameWithANewlineStaysOnOneLine) {
  add(Kind::restorable, "two\nlines.txt");
  // The three bytes are U+FFFD, the replacement character, in UTF-8: the newline gives way to one
  // visible character and isn't simply dropped.
  EXPECT_EQ(model()->look(0).name, QString::fromUtf8("two\xEF\xBF\xBDlines.txt"));
}

// Which records are selected, by kind, and what the action bar and the menu then offer.
struct SelectionCase {
  // Added in this order, so the last kind listed ends up in the top row.
  QList<Kind> picked;
  QStringList bar;
  QStringList menu;  // empty: no menu at all
  // How many of the picked records can be restored. The labels count these, not the whole
  // selection.
  int restorable;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << "{";
  for (Kind kind : c.picked) *os << " " << nameOf(kind);
  *os << " }";
}

class HistorySelections : public HistoryPageTest,
                          public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(HistorySelections, OfferActionsForTheRestorableOnesOnly) {
  const SelectionCase c = GetParam();
  // It could be restored, so a page that counted the whole list instead of the selection would be
  // one too high in each case.
  add(Kind::restorable, "other.txt");  // never picked
  QList<Sacrifice> picked;
  for (int i = 0; i < c.picked.size(); ++i)
    picked.append(add(c.picked[i], "item" + QByteArray::number(i) + ".txt"));
  pick(picked);

  EXPECT_EQ(page.picked(), pickedOf(picked));
  const QList<Sacrifice> restorable = page.restorable(page.picked());
  EXPECT_EQ(restorable.size(), c.restorable);
  for (const Sacrifice& s : restorable) EXPECT_TRUE(s.canRestore());
  EXPECT_EQ(actionBar(), c.bar);
  // The menu is null when nothing picked can be restored, and the next line turns that into the
  // empty list of the table.
  const std::unique_ptr<QMenu> menu = page.contextMenu(page.picked());
  EXPECT_EQ(menu ? texts(menu.get()) : QStringList(), c.menu);
}

// Three picked records of which one was put back give "Restore 2 Files"; one restorable and one
// dissolved give the singular "Restore File". With nothing restorable the bar falls back to the
// flame test, whether or not something is picked.
INSTANTIATE_TEST_SUITE_P(
    Table, HistorySelections,
    ::testing::Values(SelectionCase{{}, {"Test the flames"}, {}, 0},
                      SelectionCase{{Kind::dissolved, Kind::dissolved}, {"Test the flames"}, {}, 0},
                      SelectionCase{{Kind::putBack, Kind::deleted, Kind::lost, Kind::unlocated},
                                    {"Test the flames"},
                                    {},
                                    0},
                      SelectionCase{{Kind::restorable},
                                    {"Restore File", "Delete File…"},
                                    {"Restore File", "—", "Delete File…"},
                                    1},
                      SelectionCase{{Kind::restorable, Kind::dissolved},
                                    {"Restore File", "Delete File…"},
                                    {"Restore File", "—", "Delete File…"},
                                    1},
                      SelectionCase{{Kind::restorable, Kind::putBack, Kind::restorable},
                                    {"Restore 2 Files", "Delete 2 Files…"},
                                    {"Restore 2 Files", "—", "Delete 2 Files…"},
                                    2}));

// A single file is named without a number; from two on the count appears.
TEST_F(HistoryPageTest, LabelsCountTheRecords) {
  EXPECT_EQ(HistoryPage::restoreLabel(1), "Restore File");
  EXPECT_EQ(HistoryPage::restoreLabel(12), "Restore 12 Files");
  EXPECT_EQ(HistoryPage::deleteLabel(1), "Delete File…");
  EXPECT_EQ(HistoryPage::deleteLabel(40), "Delete 40 Files…");
}

// The action bar's and the menu's two actions: each hands over the restorable part of the
// selection in the ledger's order and clears the selection.
enum class Trigger { barRestore, barDelete, menuRestore, menuDelete };

void PrintTo(Trigger t, std::ostream* os) {
  // Indexed by the enumerator's value, so the names must stay in the order of Trigger.
  const char* names[] = {"barRestore", "barDelete", "menuRestore", "menuDelete"};
  *os << names[int(t)];
}

class HistoryActions : public HistoryPageTest, public ::testing::WithParamInterface<Trigger> {};

TEST_P(HistoryActions, HandOverTheRestorableRecordsAndClearTheSelection) {
  const Sacrifice older = add(Kind::restorable, "older.txt");
  const Sacrifice gone = add(Kind::dissolved, "gone.txt");
  const Sacrifice newer = add(Kind::restorable, "newer.txt");
  // The dissolved record is picked too, to show that it is left out of what is handed over.
  pick({older, gone, newer});
  page.show();

  const Trigger trigger = GetParam();
  if (trigger == Trigger::barRestore) QTest::mouseClick(page.restoreButton(), Qt::LeftButton);
  if (trigger == Trigger::barDelete) QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
  if (trigger == Trigger::menuRestore || trigger == Trigger::menuDelete) {
    const std::unique_ptr<QMenu> menu = page.contextMenu(page.picked());
    ASSERT_TRUE(menu);
    // The separator is an action of its own: 0 is restore, 1 the separator and 2 delete. The menu
    // must outlive the trigger, so it is held in this scope.
    menu->actions()[trigger == Trigger::menuRestore ? 0 : 2]->trigger();
  }

  const bool restoring = trigger == Trigger::barRestore || trigger == Trigger::menuRestore;
  // Refers to the log the trigger should have filled; the other one is checked to be empty further
  // down.
  const QList<QList<Sacrifice>>& calls = restoring ? restored : deleted;
  ASSERT_EQ(calls.size(), 1);
  // The ledger lists the newest first, so `newer` comes before `older` although it was picked
  // last, and `gone` is missing.
  EXPECT_EQ(idsOf(calls[0]), QList<QUuid>({newer.id, older.id}));
  EXPECT_TRUE((restoring ? deleted : restored).isEmpty());
  EXPECT_TRUE(page.picked().isEmpty());
  EXPECT_EQ(actionBar(), QStringList({"Test the flames"}));
}

INSTANTIATE_TEST_SUITE_P(Triggers, HistoryActions,
                         ::testing::Values(Trigger::barRestore, Trigger::barDelete,
                                           Trigger::menuRestore, Trigger::menuDelete));

TEST_F(HistoryPageTest, DeleteOnTheFocusedListDeletesTheRestorableSelection) {
  const Sacrifice a = add(Kind::restorable, "a.txt");
  const Sacrifice b = add(Kind::dissolved, "b.txt");
  page.show();
  list()->setFocus();

  // Only a dissolved record is selected, so the key has nothing it could hand over.
  pick({b});
  QTest::keyClick(list(), Qt::Key_Delete);
  EXPECT_TRUE(deleted.isEmpty());  // nothing restorable: deleteNow does nothing

  pick({a, b});
  QTest::keyClick(list(), Qt::Key_Delete);
  ASSERT_EQ(deleted.size(), 1);
  // Both rows were selected, but only the restorable one is handed over.
  EXPECT_EQ(idsOf(deleted[0]), QList<QUuid>({a.id}));
  EXPECT_TRUE(page.picked().isEmpty());
}

TEST_F(HistoryPageTest, TheRowButtonRestoresThatRecordAndKeepsTheSelection) {
  const Sacrifice a = add(Kind::restorable, "a.txt");
  const Sacrifice b = add(Kind::restorable, "b.txt");
  page.show();
  pick({b});

  // The button works on its own row and ignores the selection: `b` is picked, `a` is restored, and
  // `b` stays picked.
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, buttonCentre(a));
  ASSERT_EQ(restored.size(), 1);
  EXPECT_EQ(idsOf(restored[0]), QList<QUuid>({a.id}));
  EXPECT_EQ(page.picked(), pickedOf({b}));

  // A press on the button that is let go elsewhere is no click.
  QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, buttonCentre(a));
  // The corner is still inside row `a` but off its button. The gesture must neither restore the
  // record nor fall through to the list and select the row.
  QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(at(a)).topLeft());
  EXPECT_EQ(restored.size(), 1);
  EXPECT_EQ(page.picked(), pickedOf({b}));

  // Elsewhere on the row a click selects it, as in any list.
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(at(a)).center());
  // A plain click replaces the selection, so `b` is dropped.
  EXPECT_EQ(page.picked(), pickedOf({a}));
  EXPECT_EQ(restored.size(), 1);
}

TEST_F(HistoryPageTest, AssistiveTechnologyPressesTheRowButton) {
  const Sacrifice a = add(Kind::restorable, "a.txt");
  const Sacrifice b = add(Kind::restorable, "b.txt");
  page.show();
  pick({b});

  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list());
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->role(), QAccessible::List);
  EXPECT_EQ(rows->text(QAccessible::Name), "History");
  EXPECT_EQ(rows->childCount(), 2);
  QAccessibleInterface* row = accessibleRow(a);
  ASSERT_TRUE(row);
  // A row's place among the accessible children equals its row in the model.
  EXPECT_EQ(rows->indexOfChild(row), at(a).row());
  EXPECT_EQ(row->parent(), rows);
  // Accessible rectangles are in screen coordinates, so the list's own rectangle has to be mapped
  // before the two can be compared.
  EXPECT_EQ(row->rect(), onScreen(list()->visualRect(at(a))));

  QAccessibleInterface* button = row->child(0);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->role(), QAccessible::Button);
  EXPECT_EQ(button->text(QAccessible::Name), "Restore");
  EXPECT_EQ(button->text(QAccessible::Description), "Restore to /home/u/Documents");
  EXPECT_EQ(button->parent(), row);
  EXPECT_EQ(row->indexOfChild(button), 0);
  EXPECT_EQ(button->rect(), onScreen(list()->restoreButtonRect(at(a))));
  EXPECT_FALSE(button->state().invisible);
  // Pointing at the painted button finds it, as a screen reader's review mode does.
  const QPoint centre = button->rect().center();
  // The search goes down one level at a time: the list answers with the row even though a button
  // lies under the point, and the row then answers with the button.
  EXPECT_EQ(rows->childAt(centre.x(), centre.y()), row);
  EXPECT_EQ(row->childAt(centre.x(), centre.y()), button);

  QAccessibleActionInterface* actions = button->actionInterface();
  ASSERT_TRUE(actions);
  EXPECT_EQ(actions->actionNames(), QStringList({QAccessibleActionInterface::pressAction()}));
  // Pressing this way must end like a mouse click on the button: one call with this record, and
  // the selection left alone.
  actions->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_EQ(restored.size(), 1);
  EXPECT_EQ(idsOf(restored[0]), QList<QUuid>({a.id}));
  EXPECT_EQ(page.picked(), pickedOf({b}));
}

TEST_F(HistoryPageTest, AccessibleRowsReadTheirSelectionAndFocusAndToggle) {
  const Sacrifice c = add(Kind::restorable, "c.txt");
  const Sacrifice b = add(Kind::dissolved, "b.txt");
  const Sacrifice a = add(Kind::restorable, "a.txt");
  page.show();
  // A row reports focus only while its window is the active one, so the page is activated before
  // the list takes the focus.
  QApplication::setActiveWindow(&page);
  list()->setFocus();
  // Making a row current also selects it here, which is why `a` reads as both selected and focused
  // below.
  list()->setCurrentIndex(at(a));

  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list());
  const QAccessible::State first = accessibleRow(a)->state();
  EXPECT_TRUE(first.selected);
  EXPECT_TRUE(first.focused);
  EXPECT_TRUE(first.selectable);
  EXPECT_TRUE(first.extSelectable);
  EXPECT_FALSE(accessibleRow(b)->state().selected);
  EXPECT_FALSE(accessibleRow(b)->state().focused);
  EXPECT_EQ(rows->focusChild(), accessibleRow(a));

  // Toggle adds a row to the selection or takes it out, dissolved ones included.
  const auto toggle = [](QAccessibleInterface* row) {
    row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  toggle(accessibleRow(b));
  toggle(accessibleRow(c));
  EXPECT_EQ(page.picked(), pickedOf({a, b, c}));
  EXPECT_TRUE(accessibleRow(c)->state().selected);
  // Three rows are selected, but `b` is dissolved, so the labels say 2.
  EXPECT_EQ(actionBar(), QStringList({"Restore 2 Files", "Delete 2 Files…"}));
  toggle(accessibleRow(a));
  EXPECT_EQ(page.picked(), pickedOf({b, c}));

  // The focus moves on with the keyboard.
  QTest::keyClick(list(), Qt::Key_Down);
  EXPECT_TRUE(accessibleRow(b)->state().focused);
  EXPECT_FALSE(accessibleRow(a)->state().focused);
}

TEST_F(HistoryPageTest, AccessibleRowsStayWithTheirRecords) {
  const Sacrifice a = add(Kind::restorable, "a.txt");
  page.show();
  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list());
  QAccessibleInterface* row = accessibleRow(a);
  QAccessibleInterface* button = row->child(0);
  // The id is kept because it can still be looked up after the interface itself has gone.
  const QAccessible::Id rowId = QAccessible::uniqueId(row);

  // Newer records above move the row down, and it is still the same one.
  s_.feed(3);
  // The same pointer at a new index: the interface is tied to the record, not to the row number it
  // had when it was first asked for.
  EXPECT_EQ(rows->child(at(a).row()), row);
  EXPECT_EQ(rows->indexOfChild(row), at(a).row());
  EXPECT_EQ(row->text(QAccessible::Name), "a.txt");

  // Put back, the row loses its button; one still held is disabled and presses nothing.
  s_.ledger.mark({a.id}, {}, {});
  EXPECT_EQ(row->childCount(), 0);
  EXPECT_TRUE(button->state().disabled);
  EXPECT_TRUE(button->actionInterface()->actionNames().isEmpty());
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(restored.isEmpty());

  // Once the record falls off the history its row goes too.
  for (int i = 0; i < Ledger::maxRecent; ++i) add(Kind::restorable, "f" + QByteArray::number(i));
  EXPECT_FALSE(model()->indexOf(a.id).isValid());
  // Looked up by id, because `row` and `button` must not be used once their record has left.
  EXPECT_EQ(QAccessible::accessibleInterface(rowId), nullptr);
  EXPECT_EQ(rows->childCount(), Ledger::maxRecent);
}

TEST_F(HistoryPageTest, KeyboardSelectsAsInAnyList) {
  const Sacrifice c = add(Kind::restorable, "c.txt");
  const Sacrifice b = add(Kind::restorable, "b.txt");
  const Sacrifice a = add(Kind::dissolved, "a.txt");  // top row
  page.show();
  list()->setFocus();
  list()->setCurrentIndex(at(a));
  EXPECT_EQ(page.picked(), pickedOf({a}));

  // Shift extends the selection from `a` down to `b`.
  QTest::keyClick(list(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(page.picked(), pickedOf({a, b}));
  // Without a modifier the focus moves on from `b` to `c`, and the selection is replaced by that
  // row.
  QTest::keyClick(list(), Qt::Key_Down);
  EXPECT_EQ(page.picked(), pickedOf({c}));
  QTest::keyClick(list(), Qt::Key_Up, Qt::ControlModifier);  // moves the focus only
  // Control and Space toggle the focused row, now `b`, and keep `c` selected.
  QTest::keyClick(list(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(page.picked(), pickedOf({b, c}));
  QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(page.picked(), pickedOf({a, b, c}));
  EXPECT_EQ(actionBar(), QStringList({"Restore 2 Files", "Delete 2 Files…"}));

  // The menu key opens the menu of the focused row's selection.
  QSignalSpy menus(list(), &HistoryList::menuRequested);
  // A keyboard request carries no useful position, so the list has to go by its focused row and
  // not by the row under a point.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  QCoreApplication::sendEvent(list(), &key);
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0][0].value<QSet<QUuid>>(), pickedOf({a, b, c}));
  // Control is back here while the menu is open, so it can be found as the active popup and driven
  // with keys.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  EXPECT_EQ(texts(menu), QStringList({"Restore 2 Files", "—", "Delete 2 Files…"}));
  // The first Down highlights the first action, "Restore 2 Files", and Return triggers it.
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_EQ(restored.size(), 1);
  EXPECT_EQ(idsOf(restored[0]), QList<QUuid>({b.id, c.id}));
  EXPECT_TRUE(page.picked().isEmpty());
}

TEST_F(HistoryPageTest, TheMenuIsForTheClickedRowOrTheSelectionItBelongsTo) {
  const Sacrifice a = add(Kind::restorable, "a.txt");
  const Sacrifice b = add(Kind::restorable, "b.txt");
  const Sacrifice c = add(Kind::restorable, "c.txt");
  pick({a, b});
  // A row inside the selection stands for all of it, a row outside stands for itself alone, and
  // -1, which is no row, means the selection. The last check still sees `a` and `b`, so asking
  // about `c` didn't change what is picked.
  EXPECT_EQ(list()->menuIds(at(b).row()), pickedOf({a, b}));
  EXPECT_EQ(list()->menuIds(at(c).row()), pickedOf({c}));
  EXPECT_EQ(list()->menuIds(-1), pickedOf({a, b}));
}

TEST_F(HistoryPageTest, RowsFollowTheLedgerInPlaceKeepingSelectionAndScroll) {
  // From 60 minutes old down to 41, added oldest first, so row 0 holds old19 and row 10 holds
  // old9.
  for (int i = 0; i < 20; ++i)
    add(Kind::restorable, "old" + QByteArray::number(i) + ".txt", 60 - i);
  page.show();
  const Sacrifice kept = *s_.ledger.find(model()->record(10).id);
  pick({kept});
  // Halfway down there are rows both above and below the view, so rows inserted on top would push
  // the content down if the list didn't make up for it.
  list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum() / 2);
  const QModelIndex top = list()->indexAt(QPoint(1, 1));
  ASSERT_TRUE(top.isValid());
  // Remembers the record and not the index, since its row number changes with the insertion.
  const QUuid topId = model()->record(top.row()).id;
  const int topY = list()->visualRect(top).top();

  // The spies start after the setup, so they count only what the next two ledger changes cause.
  QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
  QSignalSpy inserted(model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);
  s_.feed(3);  // a new batch of three on top
  s_.ledger.mark({kept.id}, {}, {});

  // A reset would drop the selection and the scroll position. The batch of three has to arrive as
  // a single insertion and the mark as a single change.
  EXPECT_EQ(resets.size(), 0);
  EXPECT_EQ(inserted.size(), 1);
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(model()->rowCount(), 23);
  EXPECT_EQ(page.picked(), pickedOf({kept}));
  EXPECT_EQ(model()->look(at(kept).row()).status, "Put back");
  // The record seen at the top edge hasn't moved on screen although three rows came in above it,
  // so the scroll value must have grown with them.
  EXPECT_EQ(list()->visualRect(model()->indexOf(topId)).top(), topY);
}

TEST_F(HistoryPageTest, TheOldestRowsLeaveWhenTheHistoryIsFull) {
  for (int i = 0; i < Ledger::maxRecent; ++i) add(Kind::restorable, "f" + QByteArray::number(i));
  // Newest first, so the last row holds the oldest record, the first to go.
  const Sacrifice oldest = model()->record(Ledger::maxRecent - 1);
  const Sacrifice second = model()->record(Ledger::maxRecent - 2);
  pick({oldest, second});
  QSignalSpy removed(model(), &QAbstractItemModel::rowsRemoved);
  add(Kind::restorable, "newest");
  // One record in, one out: the count stays at the limit, and the removal is announced so that
  // views can drop the row.
  EXPECT_EQ(removed.size(), 1);
  EXPECT_EQ(model()->rowCount(), Ledger::maxRecent);
  EXPECT_EQ(model()->record(0).name, "newest");
  // The departed record leaves the selection too, while its neighbour stays picked; the bar
  // accordingly goes from two files to one.
  EXPECT_EQ(page.picked(), pickedOf({second}));
  EXPECT_EQ(actionBar(), QStringList({"Restore File", "Delete File…"}));
}

TEST_F(HistoryPageTest, RelativeTimesCountUpOnlyWhileThePageIsShown) {
  // Half a minute, so the record is 30 seconds old at the start.
  add(Kind::restorable, "a.txt", 0.5);
  EXPECT_EQ(model()->look(0).status, "just now");
  EXPECT_EQ(s_.timers.running(HistoryPage::kTickSeconds), 0);

  page.show();
  EXPECT_EQ(s_.timers.running(HistoryPage::kTickSeconds), 1);
  QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);
  // The age is now 40 seconds, which still reads "just now".
  s_.clock.advance(10);
  s_.timers.fire(HistoryPage::kTickSeconds);
  EXPECT_EQ(changed.size(), 0);  // same words: nothing redrawn
  // The age is now 100 seconds, which reads "1 minute ago", so this tick changes one row.
  s_.clock.advance(60);
  s_.timers.fire(HistoryPage::kTickSeconds);
  EXPECT_EQ(model()->look(0).status, "1 minute ago");
  EXPECT_EQ(changed.size(), 1);

  page.hide();
  EXPECT_EQ(s_.timers.running(HistoryPage::kTickSeconds), 0);
  // The age is now 3700 seconds. No timer is fired after this, so the new text can only come from
  // showing the page.
  s_.clock.advance(3600);
  page.show();  // brought up to date at once
  EXPECT_EQ(model()->look(0).status, "1 hour ago");
}

}  // namespace
}  // namespace emberpot
