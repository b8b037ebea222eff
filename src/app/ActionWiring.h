#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace emberpot {

class AppDelegate;
class Dock;
class MenuBar;
class StatsWindow;
class Timers;
struct PlatformServices;

// What the menus, the main window's pages and the launcher's actions do: each item is wired
// to the application's parts here.
class ActionWiring {
 public:
  ActionWiring(AppDelegate& app, const PlatformServices& services, Timers& timers, Dock& dock);
  ~ActionWiring();

  // The status item, created on first use.
  MenuBar& menuBar();
  // The main window's pages and menus, once it is made.
  void furnish(StatsWindow& window);
  // Plays the flames with one generic document, and the sizzle when sound is on; feeds nothing.
  void testFlames();
  // A launcher's action, by its name.
  void performAction(const QString& action, const QByteArray& startupId);

 private:
  AppDelegate& m_app;
  const PlatformServices& m_services;
  Timers& m_timers;
  Dock& m_dock;
  std::unique_ptr<MenuBar> m_menuBar;
};

}  // namespace emberpot
