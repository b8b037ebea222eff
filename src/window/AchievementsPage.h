#pragma once

#include <QWidget>

class QListView;

namespace emberpot {

class AchievementDelegate;
class AchievementsModel;
class Progression;
class ToneLabel;

// The Achievements page of the main window: how many of the achievements are unlocked, then
// every one of them in catalogue order with its badge, progress and reward. It only reads the
// progression and follows its changes.
class AchievementsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSpacing = 8;
  static constexpr int kSpaceBelow = 12;

  // `progression` must outlive the page.
  explicit AchievementsPage(const Progression& progression, QWidget* parent = nullptr);
  ~AchievementsPage() override;

  ToneLabel* summary() const { return m_summary; }
  QListView* list() const { return m_list; }
  AchievementsModel* model() const { return m_model; }
  AchievementDelegate* delegate() const { return m_delegate; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void showSummary();

  const Progression& m_progression;
  ToneLabel* m_summary;
  QListView* m_list;
  AchievementsModel* m_model;
  AchievementDelegate* m_delegate;
};

}  // namespace emberpot
