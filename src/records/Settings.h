/*
 * Declares an object that holds settings in memory beside a `Defaults` store, so that reading one
 * needs no access to the store. Changes go through the setters, and a signal follows when the
 * value differs from the one before. Code that shows a choice can therefore read its getter once
 * and then follow its signal.
 */
#pragma once

#include <QObject>

#include "disposal/DisposeMode.h"

namespace emberpot {

class Defaults;

// The user's six choices. Read once at construction (which writes nothing, and discards stored
// values that are none of the choices) and written back on every assignment, also when the
// value does not change.
class Settings : public QObject {
  Q_OBJECT

 public:
  explicit Settings(Defaults& defaults, QObject* parent = nullptr);

  DisposeMode mode() const { return m_mode; }
  bool confirmDissolve() const { return m_confirmDissolve; }
  bool sound() const { return m_sound; }
  bool escapeDock() const { return m_escapeDock; }
  bool captureFinderDelete() const { return m_captureFinderDelete; }
  bool showMenuBarIcon() const { return m_showMenuBarIcon; }

  void setMode(DisposeMode mode);
  void setConfirmDissolve(bool value);
  void setSound(bool value);
  void setEscapeDock(bool value);
  void setCaptureFinderDelete(bool value);
  void setShowMenuBarIcon(bool value);

  // The names the choices are stored under. Changing the text of one leaves the value stored under
  // the old name unread.
  static inline const QString kModeKey = QStringLiteral("settings.mode");
  static inline const QString kConfirmDissolveKey = QStringLiteral("settings.confirmDissolve");
  static inline const QString kSoundKey = QStringLiteral("settings.sound");
  static inline const QString kEscapeDockKey = QStringLiteral("settings.escapeDock");
  static inline const QString kCaptureFinderDeleteKey =
      QStringLiteral("settings.captureFinderDelete");
  static inline const QString kShowMenuBarIconKey = QStringLiteral("settings.showMenuBarIcon");

 signals:
  void modeChanged(emberpot::DisposeMode mode);
  void confirmDissolveChanged(bool value);
  void soundChanged(bool value);
  void escapeDockChanged(bool value);
  void captureFinderDeleteChanged(bool value);
  void showMenuBarIconChanged(bool value);

 private:
  DisposeMode readMode();
  bool readBoolean(const QString& key);
  void writeBoolean(const QString& key, bool value, bool& field, void (Settings::*signal)(bool));

  // Held by reference, so it must outlive this object. It is declared before the choices because
  // members are initialised in this order and the choices are read from it.
  Defaults& m_defaults;
  DisposeMode m_mode;
  bool m_confirmDissolve;
  bool m_sound;
  bool m_escapeDock;
  bool m_captureFinderDelete;
  bool m_showMenuBarIcon;
};

}  // namespace emberpot
