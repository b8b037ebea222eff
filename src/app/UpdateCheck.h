#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/Alerts.h"

class QObject;

namespace emberpot {

// "Check for Updates…": Emberpot is updated by the package manager, so the check shows the
// software centre's page of the app when one is installed to show it, and says where updates
// come from otherwise.
namespace UpdateCheck {

// The software centre's page of Emberpot, from its AppStream metainfo.
QUrl storePage();

// What is said instead, with the running version.
AlertRequest packageManagerAlert(const QString& version);

// Whether `xdg-mime query default x-scheme-handler/appstream` printed a handler.
bool namesHandler(const QByteArray& xdgMimeOutput);

using Opener = std::function<bool(const QUrl&)>;
using AlertShower = std::function<void(const AlertRequest&)>;

// Looks the handler up in a child process, so the user interface keeps running, then, on
// `context`'s thread and only while it lives: opens the page with `open`, or, when there is no
// handler, the lookup fails or takes longer than a few seconds, or the page cannot be opened,
// calls `showAlert` with packageManagerAlert(version).
void check(QObject* context, const QString& version, AlertShower showAlert, Opener open);
// The same, opening the page with QDesktopServices.
void check(QObject* context, const QString& version, AlertShower showAlert);

}  // namespace UpdateCheck

}  // namespace emberpot
