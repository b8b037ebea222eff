#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include "disposal/DisposeMode.h"
#include "pixelart/Skin.h"
#include "platform/Notifier.h"
#include "progression/Achievement.h"
#include "progression/Progress.h"

namespace emberpot {

class Clock;
class Defaults;
class Ledger;

// The feeding game: counts what is fed, keeps the daily streak, unlocks achievements and the
// skins they reward, and holds the chosen skin. Every change of the record is stored at once
// under "progression". Days are calendar days in the clock's time zone. Main thread only.
class Progression : public QObject {
  Q_OBJECT

 public:
  static inline const QString kDefaultsKey = QStringLiteral("progression");
  // An unlocked achievement's notification carries its badge at this many pixels per art pixel.
  static constexpr int kNotificationBadgeScale = 4;

  // One item fed: where it was (only its extension matters), its size, whether it was a folder.
  struct Offering {
    QUrl url;
    qint64 bytes = 0;
    bool isFolder = false;
    bool operator==(const Offering&) const = default;
  };

  // A batch's offerings added up, as they come: all the progression needs of them.
  struct Tally {
    qint64 count = 0;
    qint64 bytes = 0;  // sizes below zero count as nothing; stops at the largest value
    std::optional<qint64> biggest;
    qint64 folders = 0;
    QSet<QString> extensions;  // lower case

    void add(const Offering& offering);
    // An item named `name` (its last path component).
    void add(const QString& name, qint64 bytes, bool isFolder);
    bool isEmpty() const { return count == 0; }
  };

  // Loads the stored record; without one (or with one that does not decode) starts from the
  // ledger's totals, storing nothing yet. A stored skin the catalogue does not know is
  // repaired to iron. Makes the chosen skin the one the cauldron is drawn in. `notifier` may be
  // null: achievements are then unlocked but never announced.
  Progression(Defaults& defaults, const Clock& clock, Notifier* notifier,
              const Ledger* ledger = nullptr, QObject* parent = nullptr);

  const Progress& progress() const { return m_progress; }

  // Counts one batch fed in `mode` and returns the achievements it unlocked, in catalogue
  // order. An empty batch changes nothing.
  QList<Achievement> record(const QList<Offering>& offerings, DisposeMode mode);
  // The same for offerings already added up.
  QList<Achievement> recordTally(const Tally& offerings, DisposeMode mode);

  // Announces each achievement as a notification, if the notification service allows it.
  void notify(const QList<Achievement>& achievements);

  // The skins the user may choose, in catalogue order: iron and every unlocked reward.
  QList<Skin> unlockedSkins() const;
  // Makes an unlocked skin the chosen and current one; any other skin is ignored.
  void select(const Skin& skin);
  // Starts over from the fresh record, drawn in iron. The ledger is not touched.
  void reset();
  // Unlocks everything and raises the counters to showcase values (debug menu).
  void unlockAll();

  // The notification shown for an achievement.
  static UserNotification notificationFor(const Achievement& achievement);

 signals:
  // After the new record has been stored.
  void progressChanged(const emberpot::Progress& progress);

 private:
  void setProgress(Progress progress);

  Defaults& m_defaults;
  const Clock& m_clock;
  Notifier* m_notifier;
  Progress m_progress;
};

}  // namespace emberpot
