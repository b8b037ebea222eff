/*
 * Runs Xvfb as a child process and kills it on destruction.
 */
#include "support/PrivateXServer.h"

namespace emberpot::test {

PrivateXServer::~PrivateXServer() {
  m_server.kill();
  m_server.waitForFinished();
}

QString PrivateXServer::start() {
  m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
  // Xvfb writes its display number to stdout once ready, so the first output ends the wait.
  if (!m_server.waitForStarted() || !m_server.waitForReadyRead(20000)) return {};
  return ":" + QString::fromLatin1(m_server.readLine().trimmed());
}

}  // namespace emberpot::test
