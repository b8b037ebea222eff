/*
 * Keeps each choice twice: in a field that the getters read and in the store behind `m_defaults`.
 * Construction fills the fields from the store, falling back to the Bin for the mode and to true
 * for the booleans. Each setter writes the store, then the field, and emits last, so a slot that
 * calls the getter already sees the new value.
 */
#include "records/Settings.h"

#include "platform/Defaults.h"

namespace emberpot {

Settings::Settings(Defaults& defaults, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_mode(readMode()),
      m_confirmDissolve(readBoolean(kConfirmDissolveKey)),
      m_sound(readBoolean(kSoundKey)),
      m_escapeDock(readBoolean(kEscapeDockKey)),
      m_captureFinderDelete(readBoolean(kCaptureFinderDeleteKey)),
      m_showMenuBarIcon(readBoolean(kShowMenuBarIconKey)) {}

// A stored value that is not one of ours is dropped, so that it is not written back with every
// later change (a huge one would make each of them slow).
DisposeMode Settings::readMode() {
  const std::optional<DisposeMode> mode =
      disposeModeFromRaw(m_defaults.string(kModeKey).value_or(QString()));
  if (!mode) m_defaults.discard(kModeKey);
  return mode.value_or(DisposeMode::bin);
}

bool Settings::readBoolean(const QString& key) {
  const std::optional<bool> value = m_defaults.boolean(key);
  if (!value) m_defaults.discard(key);
  return value.value_or(true);
}

void Settings::setMode(DisposeMode mode) {
  m_defaults.setString(kModeKey, rawValue(mode));
  // Compared before the assignment, which would make the two equal and silence the signal.
  const bool changed = mode != m_mode;
  m_mode = mode;
  if (changed) emit modeChanged(mode);
}

// The shared body of the boolean setters; `key`, `field` and `signal` must belong to the same
// choice, which nothing here checks. Setting a true field to true stores it again without a
// signal, while setting it to false also emits `signal` with false.
void Settings::writeBoolean(const QString& key, bool value, bool& field,
                            void (Settings::*signal)(bool)) {
  m_defaults.setBoolean(key, value);
  const bool changed = value != field;
  field = value;
  if (changed) emit(this->*signal)(value);
}

void Settings::setConfirmDissolve(bool value) {
  writeBoolean(kConfirmDissolveKey, value, m_confirmDissolve, &Settings::confirmDissolveChanged);
}
void Settings::setSound(bool value) {
  writeBoolean(kSoundKey, value, m_sound, &Settings::soundChanged);
}
void Settings::setEscapeDock(bool value) {
  writeBoolean(kEscapeDockKey, value, m_escapeDock, &Settings::escapeDockChanged);
}
void Settings::setCaptureFinderDelete(bool value) {
  writeBoolean(kCaptureFinderDeleteKey, value, m_captureFinderDelete,
               &Settings::captureFinderDeleteChanged);
}
void Settings::setShowMenuBarIcon(bool value) {
  writeBoolean(kShowMenuBarIconKey, value, m_showMenuBarIcon, &Settings::showMenuBarIconChanged);
}

}  // namespace emberpot
