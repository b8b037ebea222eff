#include "support/PrivateXServer.h"

namespace emberpot::test {

PrivateXServer::~PrivateXServer() {
  m_server.kill();
  m_server.waitForFinished();
}

QString PrivateXServer::start(const QSize& screen) {
  const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
  m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp"});
  if (!m_server.waitForStarted() || !m_server.waitForReadyRead(20000)) return {};
  return ":" + QString::fromLatin1(m_server.readLine().trimmed());
}

}  // namespace emberpot::test
