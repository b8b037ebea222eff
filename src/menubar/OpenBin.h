#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>

class QObject;

namespace emberpot {

// "Open the Bin": the desktop's own view of trash:/// (GIO and KIO file managers show it with
// their Restore actions), else the home Bin's files/ folder in the file manager.
namespace OpenBin {

inline const QUrl kBinUrl{QStringLiteral("trash:///")};

// Starts `program` with `arguments` and calls back once with whether it said it succeeded.
using Launcher = std::function<void(const QString& program, const QStringList& arguments,
                                    std::function<void(bool)> done)>;
using Opener = std::function<bool(const QUrl&)>;

// Asks xdg-open for trash:/// when the session names its desktop (xdg-open then hands the
// address to that desktop's opener; on a bare session it would try a web browser instead). When
// that is not possible or fails, opens `homeBinFiles` with `openFolder`, making the folder first
// (mode 0700, as the Bin makes it) when the Bin was never used.
void open(const QByteArray& currentDesktop, const QByteArray& homeBinFiles, const Launcher& launch,
          const Opener& openFolder);

// The same with the session's desktop, the real home Bin, a child process (which reports
// success at a deadline of a few seconds if it is still running) and QDesktopServices. The
// child's answer is awaited on `context`'s thread while it lives.
void open(QObject* context);

}  // namespace OpenBin

}  // namespace emberpot
