#include "support/PrivateXServer.h"

namespace emberpot::test {

PrivateXServer::~PrivateXServer() {
  m_server.kill();
  m_server.waitForFinished();
}

QString PrivateXServer::start(const QSize& screen) {
  // Without -noreset the server resets each time its last client leaves, and turns away whoever
  // connects meanwhile: a window manager starting while the first xprop poll ends found no
  // display, and the desktop went on without it.
  const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
  m_server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
  if (!m_server.waitForStarted() || !m_server.waitForReadyRead(20000)) return {};
  return ":" + QString::fromLatin1(m_server.readLine().trimmed());
}

}  // namespace emberpot::test
