#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "finder/FolderAccess.h"
#include "onboarding/OnboardingFlow.h"

class QCheckBox;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QStackedWidget;

namespace emberpot {

class CauldronDemoView;
class Defaults;
class FolderRow;
class PageDots;
class RepeatingTimer;
class Timers;
class TickLine;
class ToneLabel;

// What the pages ask of the session. Empty functions do nothing (and read false).
struct OnboardingServices {
  // Read when the view is made and then every second while it is shown.
  std::function<bool()> accessible;
  std::function<bool()> actionsAdded;
  // The file-manager page's "Add": what could not be done, one sentence each.
  std::function<QStringList()> addActions;
  // The offer of a key for the action: whether one is bound, and binding or taking away ours.
  std::function<bool()> keysBound;
  std::function<QStringList(bool bind)> setKeys;
  // Starts a folder probe; the completion runs on the main thread while `context` lives.
  std::function<void(QObject* context, Onboarding::FoldersCompletion completion)> probeFolders;
  std::function<void()> openFolderSettings;
};

// The first-run pages: a picture, a title, a blurb, a live status line and the buttons that
// lead through them. The page moves only forward; the last page's button calls `finish`.
class OnboardingView : public QWidget {
  Q_OBJECT

 public:
  using Page = Onboarding::Page;
  static constexpr QSize kSize{420, 440};
  static constexpr int kPadding = 20;
  static constexpr int kPictureHeight = 200;
  static constexpr int kDemoScale = 3;
  static constexpr double kPollSeconds = 1;
  static constexpr int kFadeMilliseconds = 250;

  // `defaults` and `timers` must outlive the view.
  OnboardingView(Defaults& defaults, Timers& timers, OnboardingServices services,
                 std::function<void()> finish, QWidget* parent = nullptr);
  ~OnboardingView() override;

  const Onboarding::State& state() const { return m_state; }
  Page page() const { return m_state.page; }

  // The primary button's action, and Skip's.
  void primary();
  void skip();
  // Reads the session and the file managers now, as the timer does every second while shown.
  void poll();

  // The parts, for the window and for tests.
  QPushButton* primaryButton() const { return m_primary; }
  QPushButton* secondaryButton() const { return m_secondary; }
  QLabel* titleLabel() const { return m_title; }
  ToneLabel* blurbLabel() const { return m_blurb; }
  QStackedWidget* pictures() const { return m_pictures; }
  CauldronDemoView* demo() const { return m_demo; }
  TickLine* tickLine() const { return m_tick; }
  FolderRow* folderRow() const { return m_folderRow; }
  ToneLabel* caption() const { return m_caption; }
  QCheckBox* keyBox() const { return m_keys; }
  ToneLabel* keyNote() const { return m_keyNote; }
  PageDots* dots() const { return m_dots; }
  bool isFading() const;

 signals:
  void pageChanged(emberpot::Onboarding::Page page);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void advance();
  void setPage(Page page, bool animated);
  void addActions();
  void setKeys(bool bind);
  void probeFolders();
  void refresh();
  QWidget* buildPictures();
  QWidget* buildStatus();

  Defaults& m_defaults;
  Timers& m_timers;
  OnboardingServices m_services;
  std::function<void()> m_finish;
  Onboarding::State m_state;

  QWidget* m_content = nullptr;
  QGraphicsOpacityEffect* m_fade = nullptr;
  QPropertyAnimation* m_fadeIn = nullptr;
  QStackedWidget* m_pictures = nullptr;
  CauldronDemoView* m_demo = nullptr;
  QLabel* m_title = nullptr;
  ToneLabel* m_blurb = nullptr;
  TickLine* m_tick = nullptr;
  FolderRow* m_folderRow = nullptr;
  ToneLabel* m_caption = nullptr;
  QCheckBox* m_keys = nullptr;
  ToneLabel* m_keyNote = nullptr;
  PageDots* m_dots = nullptr;
  QPushButton* m_secondary = nullptr;
  QPushButton* m_primary = nullptr;
  std::unique_ptr<RepeatingTimer> m_pollTimer;
};

}  // namespace emberpot
