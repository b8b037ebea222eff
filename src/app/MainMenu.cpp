#include "app/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QUndoStack>
#include <algorithm>
#include <memory>

#include "app/UndoHistory.h"
#include "window/AboutBox.h"

namespace emberpot::MainMenu {

namespace {

// The action is the connection's context object, so the copied handler goes away with it. An empty
// handler is not connected at all, because calling an empty std::function would throw; the item
// still appears and stays enabled.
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
  // The meta-object lists methods by full signature, so "cut" is looked up as "cut()". Checking
  // first means a focused widget without that slot, such as a plain button, is passed over quietly
  // instead of causing a failed invoke with a runtime warning.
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

// Menu titles carry their Alt-letter with "&"; a title from elsewhere has its own "&" doubled
// and, when asked, its first letter marked.
QString escaped(QString title) { return title.replace(QLatin1Char('&'), QStringLiteral("&&")); }
QString withMnemonic(const QString& title) { return QLatin1Char('&') + escaped(title); }

// The windows the Window menu lists: those the user manages and can see or has minimised.
QList<QWidget*> listedWindows() {
  QList<QWidget*> out;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->windowTitle().isEmpty()) continue;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) continue;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Window || type == Qt::Dialog) out.append(window);
  }
  // The application keeps its windows in no order; by title they stay put between openings.
  std::sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) {
    return QString::localeAwareCompare(a->windowTitle(), b->windowTitle()) < 0;
  });
  return out;
}

void bringForward(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

// After the fixed items, one checkable item per open window, the active one ticked; remade
// each time the menu opens, so it is never stale.
void listWindows(QMenu* menu, QList<QAction*>& listed) {
  qDeleteAll(listed);
  listed.clear();
  const QList<QWidget*> windows = listedWindows();
  if (windows.isEmpty()) return;
  listed.append(menu->addSeparator());
  for (QWidget* window : windows) {
    QAction* action = menu->addAction(escaped(window->windowTitle()));
    action->setCheckable(true);
    action->setChecked(window == QApplication::activeWindow());
    const QPointer<QWidget> target(window);
    QObject::connect(action, &QAction::triggered, action, [target] {
      if (target) bringForward(target);
    });
    listed.append(action);
  }
}

void followHistory(QAction* undoItem, QAction* redoItem, UndoHistory& history) {
  const auto refresh = [undoItem, redoItem, &history] {
    undoItem->setText(withMnemonic(history.undoTitle()));
    undoItem->setEnabled(history.canUndo());
    redoItem->setText(withMnemonic(history.redoTitle()));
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

  QMenu* app = bar->addMenu(QCoreApplication::translate("emberpot::MainMenu", "E&mberpot"));
  addItem(app, QCoreApplication::translate("emberpot::MainMenu", "&About Emberpot"),
          actions.showAbout);
  addItem(app, QCoreApplication::translate("emberpot::MainMenu", "Check for &Updates…"),
          actions.checkForUpdates);
  app->addSeparator();
  addItem(app, QCoreApplication::translate("emberpot::MainMenu", "&Emberpot…"), actions.showStats,
          ctrl(Qt::Key_Comma));
  addItem(app, QCoreApplication::translate("emberpot::MainMenu", "Set Up &Permissions…"),
          actions.showOnboarding);
  app->addSeparator();
  addItem(app, QCoreApplication::translate("emberpot::MainMenu", "&Hide Emberpot"), actions.hide,
          ctrl(Qt::Key_H));
  app->addSeparator();
  addItem(app, QCoreApplication::translate("emberpot::MainMenu", "&Quit Emberpot"), actions.quit,
          ctrl(Qt::Key_Q));

  QMenu* edit = bar->addMenu(QCoreApplication::translate("emberpot::MainMenu", "&Edit"));
  QAction* undoItem = addItem(
      edit, QCoreApplication::translate("emberpot::MainMenu", "&Undo"), [&undo] { undo.undo(); },
      ctrl(Qt::Key_Z));
  QAction* redoItem = addItem(
      edit, QCoreApplication::translate("emberpot::MainMenu", "&Redo"), [&undo] { undo.redo(); },
      QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
  followHistory(undoItem, redoItem, undo);
  edit->addSeparator();
  addItem(edit, QCoreApplication::translate("emberpot::MainMenu", "Cu&t"), toFocus("cut"),
          ctrl(Qt::Key_X));
  addItem(edit, QCoreApplication::translate("emberpot::MainMenu", "&Copy"), toFocus("copy"),
          ctrl(Qt::Key_C));
  addItem(edit, QCoreApplication::translate("emberpot::MainMenu", "&Paste"), toFocus("paste"),
          ctrl(Qt::Key_V));
  addItem(edit, QCoreApplication::translate("emberpot::MainMenu", "Select &All"),
          toFocus("selectAll"), ctrl(Qt::Key_A));

  if (debugMenu) {
    QMenu* debug = bar->addMenu(QCoreApplication::translate("emberpot::MainMenu", "De&bug"));
    addItem(debug, QCoreApplication::translate("emberpot::MainMenu", "&Unlock Everything"),
            actions.unlockEverything);
    addItem(debug, QCoreApplication::translate("emberpot::MainMenu", "&Reset Progress"),
            actions.resetProgress);
  }

  QMenu* windows = bar->addMenu(QCoreApplication::translate("emberpot::MainMenu", "&Window"));
  addItem(windows, QCoreApplication::translate("emberpot::MainMenu", "&Close"), &closeKeyWindow,
          ctrl(Qt::Key_W));
  addItem(windows, QCoreApplication::translate("emberpot::MainMenu", "&Minimise"),
          &minimiseKeyWindow, ctrl(Qt::Key_M));
  auto listed = std::make_shared<QList<QAction*>>();
  QObject::connect(windows, &QMenu::aboutToShow, windows,
                   [windows, listed] { listWindows(windows, *listed); });

  // F10 opens the first menu, as everywhere on the Linux desktop; the keys then walk the bar.
  delete bar->findChild<QAction*>(QStringLiteral("openMenuBar"), Qt::FindDirectChildrenOnly);
  auto* openBar = new QAction(bar);
  openBar->setObjectName(QStringLiteral("openMenuBar"));
  openBar->setShortcut(QKeySequence(Qt::Key_F10));
  openBar->setShortcutContext(Qt::WindowShortcut);
  window.addAction(openBar);
  QObject::connect(openBar, &QAction::triggered, bar, [bar] {
    if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().constFirst());
  });
}

AlertRequest aboutAlert(const QString& version) {
  AlertRequest request;
  request.message = QStringLiteral("Emberpot");
  request.informative = QCoreApplication::translate("emberpot::MainMenu",
                                                    "Version %1\n\n"
                                                    "Copyright © %2 The Emberpot developers.\n"
                                                    "Released under the MIT License.")
                            .arg(version)
                            .arg(buildYear());
  return request;
}

int buildYear() { return EMBERPOT_BUILD_YEAR; }

void showAbout(const QString& version) {
  // Under an open question the panel could not be used (and the menus are out of reach then).
  if (QApplication::activeModalWidget()) return;
  // One panel: asking again brings the open one forward.
  static QPointer<AboutBox> open;
  if (!open) {
    const AlertRequest about = aboutAlert(version);
    open = new AboutBox(about.message, about.informative);
    open->setAttribute(Qt::WA_DeleteOnClose);
  }
  open->show();
  open->raise();
  open->activateWindow();
}

}  // namespace emberpot::MainMenu
