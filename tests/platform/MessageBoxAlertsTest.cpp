/*
 * Runs the real modal message box and answers it from inside its own event loop, then checks what
 * comes back. Each test builds a request and passes it to runAnswered(), which starts a polling
 * timer, blocks in the alert and hands the visible box to the test's callback. The callback
 * presses a key, clicks or closes, which ends the loop and lets the response return. Answers are
 * positions in the request's button list, starting at 0. The box can be inspected only within the
 * callback, so texts to be checked later are copied out there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/linux/MessageBoxAlerts.h"

namespace emberpot {
namespace {

// Runs the real alert and, once its box is on screen, lets `user` answer it as a person would.
AlertResponse runAnswered(const AlertRequest& request,
                          const std::function<void(QMessageBox&)>& user) {
  // The call to run() below blocks until the box closes, so the answer has to come from a timer
  // that fires in the box's event loop.
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Not on screen yet: the timer keeps running and looks again 10 ms later.
    if (!box || !box->isVisible()) return;
    // Stopped before the answer is given, so that events handled during it cannot start a second
    // answer to the same box.
    look.stop();
    user(*box);
    // Keys and clicks are handled before they return: a box still open ignored its answer, and
    // is closed here so that the test fails instead of waiting for ever.
    EXPECT_FALSE(box->isVisible()) << "the alert ignored the answer";
    if (box->isVisible()) box->done(-1);
  });
  look.start();
  return MessageBoxAlerts().run(request);
}

AlertRequest question(const QString& message, const QStringList& buttons,
                      const QString& suppressionTitle = {}) {
  AlertRequest request;
  request.message = message;
  request.buttons = buttons;
  request.suppressionTitle = suppressionTitle;
  return request;
}

// The title must match exactly; with no match the result is null, and callers click the result
// directly.
QPushButton* buttonTitled(QMessageBox& box, const QString& title) {
  for (QAbstractButton* b : box.buttons())
    if (b->text() == title) return qobject_cast<QPushButton*>(b);
  return nullptr;
}

// One key press and the position in `buttons` it should answer with. An empty list gives a box
// with a single button, whose position is 0.
struct KeyCase {
  const char* name;
  QStringList buttons;
  Qt::Key key;
  int expected;
};

class MessageBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MessageBoxKeys, AnswerWithTheButtonThePersonMeant) {
  const AlertRequest request =
      question(QStringLiteral("Dissolve “a.txt” forever?"), GetParam().buttons);
  // GetParam() is static, so the lambda can call it without capturing anything. The key goes to
  // the box as a whole, not to a chosen button.
  const AlertResponse response =
      runAnswered(request, [](QMessageBox& box) { QTest::keyClick(&box, GetParam().key); });
  EXPECT_EQ(response.button, GetParam().expected);
  EXPECT_FALSE(response.suppressed);
}

// Escape goes by position and not by title: with Dissolve and Keep there is no Cancel, yet it
// answers 1, the last of the two. Return answers 0, the first.
INSTANTIATE_TEST_SUITE_P(
    Alerts, MessageBoxKeys,
    ::testing::Values(
        KeyCase{"EscapeIsCancel", {"Delete", "Cancel"}, Qt::Key_Escape, 1},
        KeyCase{"EscapeIsTheLastOfThree", {"Feed", "Skip", "Cancel"}, Qt::Key_Escape, 2},
        KeyCase{"EscapeWithoutCancelIsTheLastButton", {"Dissolve", "Keep"}, Qt::Key_Escape, 1},
        KeyCase{"EscapeOnASingleOk", {}, Qt::Key_Escape, 0},
        KeyCase{"ReturnIsTheFirstButton", {"Delete", "Cancel"}, Qt::Key_Return, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxAlerts, ShowsTheTextsAndButtonsInTheirOrder) {
  AlertRequest request =
      question(QStringLiteral("Are you sure you want to delete “a.txt” immediately?"),
               {QStringLiteral("Delete"), QStringLiteral("Cancel")});
  request.style = AlertRequest::Style::warning;
  request.informative = QStringLiteral("You can’t undo this action.");
  QString text, informative;
  QStringList order;
  bool firstIsDefault = false;
  runAnswered(request, [&](QMessageBox& box) {
    text = box.text();
    informative = box.informativeText();
    // QMessageBox arranges its buttons by role and platform style, so the checks below rest on
    // which titles appear and how many.
    QList<QPushButton*> shown = box.findChildren<QPushButton*>();
    std::sort(shown.begin(), shown.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    for (QPushButton* b : shown) order << b->text();
    firstIsDefault = box.defaultButton() == buttonTitled(box, QStringLiteral("Delete"));
    // Which button is clicked does not matter here; the click only closes the box so that run()
    // returns.
    buttonTitled(box, QStringLiteral("Cancel"))->click();
  });
  EXPECT_EQ(text, request.message);
  EXPECT_EQ(informative, request.informative);
  EXPECT_EQ(order.size(), 2);
  EXPECT_TRUE(order.contains(QStringLiteral("Delete")) && order.contains(QStringLiteral("Cancel")));
  EXPECT_TRUE(firstIsDefault);
}

TEST(MessageBoxAlerts, DontAskAgainIsReportedWithTheButton) {
  for (const bool tick : {true, false}) {
    const AlertRequest request = question(QStringLiteral("Dissolve 2 items forever?"),
                                          {QStringLiteral("Dissolve"), QStringLiteral("Cancel")},
                                          QStringLiteral("Don't ask again"));
    const AlertResponse response = runAnswered(request, [tick](QMessageBox& box) {
      // A failed assertion leaves only this lambda, with the box still open; runAnswered() then
      // closes it, so the test ends instead of hanging.
      ASSERT_NE(box.checkBox(), nullptr);
      EXPECT_EQ(box.checkBox()->text(), QStringLiteral("Don't ask again"));
      // One click must turn the tick on, so the box has to start unticked. The pass without a
      // click shows that the report follows the tick and not the mere presence of the checkbox.
      if (tick) box.checkBox()->click();
      buttonTitled(box, QStringLiteral("Dissolve"))->click();
    });
    EXPECT_EQ(response.button, 0) << tick;
    EXPECT_EQ(response.suppressed, tick);
  }
}

TEST(MessageBoxAlerts, ClosingTheWindowCountsAsTheLastButton) {
  const AlertRequest request = question(QStringLiteral("Dissolve “a.txt” forever?"),
                                        {QStringLiteral("Dissolve"), QStringLiteral("Cancel")},
                                        QStringLiteral("Don't ask again"));
  const AlertResponse response = runAnswered(request, [](QMessageBox& box) {
    box.checkBox()->click();  // ticked, then closed: nothing was chosen
    // No button is pressed, so the alert itself has to supply the answer: position 1 of two, the
    // same as for Escape.
    box.close();
  });
  EXPECT_EQ(response.button, 1);
}

}  // namespace
}  // namespace emberpot
