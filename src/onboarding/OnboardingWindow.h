#pragma once

#include <QDialog>

namespace emberpot {

class OnboardingView;

// The window the onboarding pages live in: fixed in size, with a title and a close button
// only. Closing hides it; the pages keep their state for the next showing. Being a dialog
// gives the pages' primary button the Return key.
class OnboardingWindow : public QDialog {
  Q_OBJECT

 public:
  // Takes `view` over.
  explicit OnboardingWindow(OnboardingView* view, QWidget* parent = nullptr);

  OnboardingView* view() const { return m_view; }

 private:
  OnboardingView* m_view;
};

}  // namespace emberpot
