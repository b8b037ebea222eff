#include "progression/Progression.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/FileUrl.h"
#include "pixelart/AchievementArt.h"
#include "pixelart/CauldronArt.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "records/Ledger.h"

namespace emberpot {

namespace {

// Counters stop at the largest value rather than wrap; a negative size adds nothing.
qint64 saturatingAdd(qint64 total, qint64 amount) {
  if (amount <= 0) return total;
  if (total > std::numeric_limits<qint64>::max() - amount)
    return std::numeric_limits<qint64>::max();
  return total + amount;
}

// The text after the last dot of a last path component, lower-cased; empty without a dot.
QString extensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {};
  return name.mid(dot + 1).toLower();
}

// Whole calendar days from the day holding `from` to the day holding `to`, or nothing when
// either lies beyond the calendar. A stored day millions of years away (only ever hand-edited)
// cannot even be turned into a time, so it is refused before the conversion.
std::optional<qint64> calendarDaysBetween(Date from, Date to, const QTimeZone& zone) {
  constexpr double kLimit = 1e13;  // about 300,000 years either side, as the ledger allows
  for (const Date date : {from, to}) {
    if (!std::isfinite(date) || std::abs(date) > kLimit) return std::nullopt;
  }
  const QDate a = Dates::toDateTime(from, zone).date();
  const QDate b = Dates::toDateTime(to, zone).date();
  if (!a.isValid() || !b.isValid()) return std::nullopt;
  return a.daysTo(b);
}

}  // namespace

Progression::Progression(Defaults& defaults, const Clock& clock, Notifier* notifier,
                         const Ledger* ledger, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock), m_notifier(notifier) {
  std::optional<Progress> stored;
  if (const std::optional<QByteArray> data = m_defaults.data(kDefaultsKey)) {
    stored = Progress::decode(*data);
  }
  // Rebuilt below; what was there is not carried along with the next change.
  if (!stored) m_defaults.discard(kDefaultsKey);
  if (stored) {
    m_progress = *stored;
  } else if (ledger) {
    m_progress.items = std::max<qint64>(ledger->count(), 0);
    m_progress.bytes = std::max<qint64>(ledger->bytes(), 0);
  }
  if (!Skin::named(m_progress.skin)) {
    Progress repaired = m_progress;
    repaired.skin = Skin::iron().id;
    setProgress(std::move(repaired));
  }
  CauldronArt::setCurrent(Skin::named(m_progress.skin).value_or(Skin::iron()));
}

void Progression::setProgress(Progress progress) {
  m_progress = std::move(progress);
  // A failed write (a full disk) keeps the record in memory; the next change tries again.
  m_defaults.setData(kDefaultsKey, m_progress.encode());
  emit progressChanged(m_progress);
}

void Progression::Tally::add(const Offering& offering) {
  add(FileUrl::displayName(offering.url), offering.bytes, offering.isFolder);
}

void Progression::Tally::add(const QString& name, qint64 size, bool isFolder) {
  count = saturatingAdd(count, 1);
  bytes = saturatingAdd(bytes, size);
  biggest = std::max(biggest.value_or(size), size);
  if (isFolder) folders = saturatingAdd(folders, 1);
  const QString extension = extensionOf(name);
  if (!extension.isEmpty()) extensions.insert(extension);
}

QList<Achievement> Progression::record(const QList<Offering>& offerings, DisposeMode mode) {
  Tally tally;
  for (const Offering& offering : offerings) tally.add(offering);
  return recordTally(tally, mode);
}

QList<Achievement> Progression::recordTally(const Tally& offerings, DisposeMode mode) {
  if (offerings.isEmpty()) return {};
  Progress p = m_progress;
  p.items = saturatingAdd(p.items, offerings.count);
  p.bytes = saturatingAdd(p.bytes, offerings.bytes);
  if (offerings.biggest) p.biggest = std::max(p.biggest, *offerings.biggest);
  p.folders = saturatingAdd(p.folders, offerings.folders);
  if (mode == DisposeMode::dissolve) p.dissolved = saturatingAdd(p.dissolved, offerings.count);
  p.extensions.unite(offerings.extensions);

  const QTimeZone zone = m_clock.timeZone();
  const Date today = Dates::startOfDay(m_clock.now(), zone);
  if (p.lastDay) {
    const std::optional<qint64> days = calendarDaysBetween(*p.lastDay, today, zone);
    if (days && *days == 1) {
      p.streak = saturatingAdd(p.streak, 1);
    } else if (days && *days != 0) {
      p.streak = 1;  // a day was skipped, or the clock went back
    }
  } else {
    p.streak = 1;
  }
  p.lastDay = today;
  p.bestStreak = std::max(p.bestStreak, p.streak);

  QList<Achievement> unlocked;
  for (const Achievement& achievement : Achievement::all()) {
    if (!p.unlocked.contains(achievement.id) && achievement.isReachedBy(p)) {
      unlocked.append(achievement);
    }
  }
  for (const Achievement& achievement : std::as_const(unlocked)) p.unlocked.append(achievement.id);
  setProgress(std::move(p));
  return unlocked;
}

UserNotification Progression::notificationFor(const Achievement& achievement) {
  QString body = achievement.flavour;
  if (achievement.reward) {
    //: Follows an achievement's flavour text in its notification; %1 is the name of the skin it
    //: rewards.
    body += QLatin1Char(' ') +
            QCoreApplication::translate("emberpot::Progression", "Unlocked the %1 cauldron.")
                .arg(achievement.reward->name);
  }
  return {QStringLiteral("achievement.") + achievement.id,
          //: A notification's title; %1 is the achievement's title.
          QCoreApplication::translate("emberpot::Progression", "Achievement: %1")
              .arg(achievement.title),
          body, true,
          AchievementArt::render(achievement.id, Progression::kNotificationBadgeScale).toImage(1)};
}

void Progression::notify(const QList<Achievement>& achievements) {
  if (achievements.isEmpty() || !m_notifier) return;
  QList<UserNotification> notifications;
  for (const Achievement& achievement : achievements) {
    notifications.append(notificationFor(achievement));
  }
  // The answer may come after this object is gone; it needs nothing but the notifier, which
  // calls it.
  Notifier* notifier = m_notifier;
  notifier->requestAuthorization([notifier, notifications](bool granted) {
    if (!granted) return;
    for (const UserNotification& notification : notifications) notifier->post(notification);
  });
}

QList<Skin> Progression::unlockedSkins() const {
  QList<Skin> out;
  for (const Skin& skin : Skin::all()) {
    const bool rewarded = std::any_of(
        Achievement::all().cbegin(), Achievement::all().cend(), [&](const Achievement& a) {
          return a.reward && a.reward->id == skin.id && m_progress.unlocked.contains(a.id);
        });
    if (skin.id == Skin::iron().id || rewarded) out.append(skin);
  }
  return out;
}

void Progression::select(const Skin& skin) {
  const QList<Skin> unlocked = unlockedSkins();
  const auto it = std::find_if(unlocked.cbegin(), unlocked.cend(),
                               [&](const Skin& s) { return s.id == skin.id; });
  if (it == unlocked.cend()) return;
  Progress p = m_progress;
  p.skin = it->id;
  // Whoever redraws on the change must already find the new skin current.
  CauldronArt::setCurrent(*it);
  setProgress(std::move(p));
}

void Progression::reset() {
  CauldronArt::setCurrent(Skin::iron());
  setProgress(Progress{});
}

void Progression::unlockAll() {
  Progress p = m_progress;
  for (const Achievement& achievement : Achievement::all()) {
    if (!p.unlocked.contains(achievement.id)) p.unlocked.append(achievement.id);
  }
  p.items = std::max<qint64>(p.items, 10000);
  p.bytes = std::max<qint64>(p.bytes, 1099511627776);
  p.biggest = std::max<qint64>(p.biggest, 53687091200);
  p.folders = std::max<qint64>(p.folders, 1000);
  p.dissolved = std::max<qint64>(p.dissolved, 100);
  p.bestStreak = std::max<qint64>(p.bestStreak, 365);
  if (p.extensions.size() <= 24) {
    for (int i = 0; i <= 24; ++i) p.extensions.insert(QStringLiteral("ext%1").arg(i));
  }
  setProgress(std::move(p));
}

}  // namespace emberpot
