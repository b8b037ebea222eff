#pragma once

#include <QByteArray>
#include <QString>
#include <expected>

namespace emberpot {

// Thunar's custom actions file (uca.xml): adds or takes away one action, identified by its
// unique-id, and leaves every other byte of the user's file as it was.
namespace ThunarActions {

struct Action {
  QString uniqueId;
  QString name;
  QString description;
  QString icon;
  QString command;  // as Thunar runs it: %F stands for the selected paths, each quoted
};

// `existing` with `action` in it once: an action with the same unique-id is replaced where it
// stands, otherwise it is added at the end. Empty `existing` starts a new file. Fails, with a
// sentence saying why, when `existing` is not a well-formed actions file in UTF-8.
std::expected<QByteArray, QString> withAction(const QByteArray& existing, const Action& action);

// `existing` without the actions whose unique-id is `uniqueId` (unchanged if there are none).
std::expected<QByteArray, QString> withoutAction(const QByteArray& existing,
                                                 const QString& uniqueId);

// Whether `existing` is an actions file these functions can change.
bool wellFormed(const QByteArray& existing);

// Whether `existing` holds an action with that unique-id (false for a malformed file).
bool contains(const QByteArray& existing, const QString& uniqueId);

}  // namespace ThunarActions

}  // namespace emberpot
