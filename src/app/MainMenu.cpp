#include "app/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QUndoStack>

#include "app/UndoHistory.h"

namespace emberpot::MainMenu {

namespace {

QAction* addItem(QMenu* menu, const QString& title, std::function<void()> handler,
                 const QKeySequence& keys = {}) {
  QAction* action = menu->addAction(title);
  action->setShortcut(keys);
  // Like a main menu, the keys are the application's, not only the menu bar's window's.
  action->setShortcutContext(Qt::ApplicationShortcut);
  if (handler) QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
  return action;
}

// Edit commands travel to whatever has the keyboard focus, when it knows them.
void sendToFocus(const char* slot) {
  QWidget* target = QApplication::focusWidget();
  if (!target) return;
  const QByteArray signature = QByteArray(slot) + "()";
  if (target->metaObject()->indexOfMethod(signature.constData()) < 0) return;
  QMetaObject::invokeMethod(target, slot);
}

// The window the Window menu acts on: the active one, as long as it is a window the user
// manages. The tile and the flame overlay are frameless and are neither closed nor minimised.
QWidget* keyWindow() {
  QWidget* window = QApplication::activeWindow();
  if (!window || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return nullptr;
  return window;
}

void closeKeyWindow() {
  if (QWidget* window = keyWindow()) window->close();
}

void minimiseKeyWindow() {
  if (QWidget* window = keyWindow()) window->showMinimized();
}

void followHistory(QAction* undoItem, QAction* redoItem, UndoHistory& history) {
  const auto refresh = [undoItem, redoItem, &history] {
    undoItem->setText(history.undoTitle());
    undoItem->setEnabled(history.canUndo());
    redoItem->setText(history.redoTitle());
    redoItem->setEnabled(history.canRedo());
  };
  refresh();
  QUndoStack* stack = &history.stack();
  QObject::connect(stack, &QUndoStack::indexChanged, undoItem, refresh);
  QObject::connect(stack, &QUndoStack::canUndoChanged, undoItem, refresh);
  QObject::connect(stack, &QUndoStack::canRedoChanged, undoItem, refresh);
  QObject::connect(stack, &QUndoStack::undoTextChanged, undoItem, refresh);
  QObject::connect(stack, &QUndoStack::redoTextChanged, undoItem, refresh);
}

}  // namespace

void hideWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->isModal()) continue;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) continue;
    // Menus and tool tips close by themselves.
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Window || type == Qt::Dialog) window->hide();
  }
}

void build(QMainWindow& window, UndoHistory& undo, const MainMenuActions& actions, bool debugMenu) {
  const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
  const auto toFocus = [](const char* slot) { return [slot] { sendToFocus(slot); }; };
  QMenuBar* bar = window.menuBar();
  bar->clear();

  QMenu* app = bar->addMenu(QStringLiteral("Emberpot"));
  addItem(app, QStringLiteral("About Emberpot"), actions.showAbout);
  addItem(app, QStringLiteral("Check for Updates…"), actions.checkForUpdates);
  app->addSeparator();
  addItem(app, QStringLiteral("Emberpot…"), actions.showStats, ctrl(Qt::Key_Comma));
  addItem(app, QStringLiteral("Set Up Permissions…"), actions.showOnboarding);
  app->addSeparator();
  addItem(app, QStringLiteral("Hide Emberpot"), actions.hide, ctrl(Qt::Key_H));
  app->addSeparator();
  addItem(app, QStringLiteral("Quit Emberpot"), actions.quit, ctrl(Qt::Key_Q));

  QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
  QAction* undoItem = addItem(
      edit, QStringLiteral("Undo"), [&undo] { undo.undo(); }, ctrl(Qt::Key_Z));
  QAction* redoItem = addItem(
      edit, QStringLiteral("Redo"), [&undo] { undo.redo(); },
      QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
  followHistory(undoItem, redoItem, undo);
  edit->addSeparator();
  addItem(edit, QStringLiteral("Cut"), toFocus("cut"), ctrl(Qt::Key_X));
  addItem(edit, QStringLiteral("Copy"), toFocus("copy"), ctrl(Qt::Key_C));
  addItem(edit, QStringLiteral("Paste"), toFocus("paste"), ctrl(Qt::Key_V));
  addItem(edit, QStringLiteral("Select All"), toFocus("selectAll"), ctrl(Qt::Key_A));

  if (debugMenu) {
    QMenu* debug = bar->addMenu(QStringLiteral("Debug"));
    addItem(debug, QStringLiteral("Unlock Everything"), actions.unlockEverything);
    addItem(debug, QStringLiteral("Reset Progress"), actions.resetProgress);
  }

  QMenu* windows = bar->addMenu(QStringLiteral("Window"));
  addItem(windows, QStringLiteral("Close"), &closeKeyWindow, ctrl(Qt::Key_W));
  addItem(windows, QStringLiteral("Minimise"), &minimiseKeyWindow, ctrl(Qt::Key_M));
}

AlertRequest aboutAlert(const QString& version) {
  AlertRequest request;
  request.message = QStringLiteral("Emberpot");
  request.informative = QStringLiteral(
                            "Version %1\n\n"
                            "Copyright © 2026 The Emberpot developers.\n"
                            "Released under the MIT License.")
                            .arg(version);
  return request;
}

}  // namespace emberpot::MainMenu
