#pragma once

#include <QList>

#include "platform/FileManagerSelection.h"
#include "platform/KeyEventTap.h"

namespace emberpot {

// A key tap driven by the test: it installs when told it may, sends the events the test makes
// up, and records what it was asked to do.
class FakeKeyEventTap final : public KeyEventTap {
 public:
  bool installable = true;
  bool fileManager = true;
  bool text = false;
  int installAttempts = 0;
  bool undoKeyWanted = false;
  QList<TapEvent> replayed;

  bool install(Handler handler) override {
    ++installAttempts;
    if (!installable) return false;
    m_handler = std::move(handler);
    return true;
  }
  void uninstall() override {
    m_handler = nullptr;
    undoKeyWanted = false;
    text = false;
  }
  bool installed() const override { return bool(m_handler); }
  bool fileManagerFocused() override { return fileManager; }
  bool focusIsText() override { return text; }
  void setTextFocused(bool focused) override { text = focused; }
  // Whether Delete would be grabbed now, as the real tap decides it.
  bool deleteGrabbed() const { return installed() && fileManager && !text; }
  void setUndoKeyWanted(bool wanted) override { undoKeyWanted = wanted; }
  void replay(const TapEvent& event) override { replayed.append(event); }

  // What the handler answers; pass when nothing is installed, as the event would go on.
  Verdict send(const TapEvent& event) { return m_handler ? m_handler(event) : Verdict::pass; }

 private:
  Handler m_handler;
};

// Answers selection queries from a list the test fills, one answer per query: at once, or
// while `holding`, when the test releases them.
class FakeFileManagerSelection final : public FileManagerSelection {
 public:
  QList<std::optional<SelectionResult>> answers;
  AutomationStatus status = AutomationStatus::granted;
  int queries = 0;
  bool holding = false;

  void selection(QObject*, Answer answer) override {
    ++queries;
    m_held.append(std::move(answer));
    if (!holding) release();
  }
  void release() {
    while (!m_held.isEmpty()) {
      const Answer answer = m_held.takeFirst();
      answer(answers.empty() ? SelectionResult(QList<QUrl>{}) : answers.takeFirst());
    }
  }
  AutomationStatus automation() const override { return status; }
  QString missingForAutomation() const override { return {}; }

 private:
  QList<Answer> m_held;
};

}  // namespace emberpot
