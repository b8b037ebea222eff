#include "onboarding/OnboardingWindow.h"

#include <QVBoxLayout>

#include "onboarding/OnboardingView.h"

namespace emberpot {

OnboardingWindow::OnboardingWindow(OnboardingView* view, QWidget* parent)
    : QDialog(parent), m_view(view) {
  // A window of its own (listed by the task bar), not a transient dialog of another.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(tr("Welcome to Emberpot"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  setFixedSize(OnboardingView::kSize);
}

}  // namespace emberpot
