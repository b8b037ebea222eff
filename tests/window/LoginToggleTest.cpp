#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "platform/fakes/FakeLoginItem.h"
#include "window/LoginToggle.h"

using namespace emberpot;

namespace {

struct Bound {
  FakeLoginItem item;
  QCheckBox box{LoginToggle::kTitle};
  QStringList failures;
  LoginToggle* toggle = nullptr;
  explicit Bound(bool enabled) {
    item.enabled = enabled;
    toggle = new LoginToggle(box, item, [this](const QString& why) { failures.append(why); });
  }
};

}  // namespace

TEST(LoginToggle, ShowsTheItemAndChangesItWhenToggled) {
  for (const bool enabled : {false, true}) {
    Bound b(enabled);
    EXPECT_EQ(b.box.isChecked(), enabled);
    b.box.toggle();  // as a click or a screen reader's toggle action does
    EXPECT_EQ(b.item.enabled, !enabled);
    EXPECT_EQ(b.box.isChecked(), !enabled);
    EXPECT_TRUE(b.failures.isEmpty());
  }
}

TEST(LoginToggle, AChangeThatFailsPutsTheBoxBackAndSaysWhy) {
  Bound b(false);
  b.item.failWith = QStringLiteral("The folder ~/.config/autostart is read-only.");
  b.box.click();
  EXPECT_FALSE(b.item.enabled);
  EXPECT_FALSE(b.box.isChecked());
  EXPECT_EQ(b.failures, QStringList{b.item.failWith});
}

TEST(LoginToggle, FollowsChangesMadeElsewhereWithoutWritingThemAgain) {
  Bound b(false);
  b.item.setEnabled(true);  // the item's own signal
  EXPECT_TRUE(b.box.isChecked());

  // Another tool removed the entry while the page was hidden: showing it reads it again.
  b.box.show();
  b.box.hide();
  b.item.enabled = false;  // no signal: changed behind our back
  b.box.show();
  EXPECT_FALSE(b.box.isChecked());
  EXPECT_FALSE(b.item.enabled);
  EXPECT_TRUE(b.failures.isEmpty());
}
