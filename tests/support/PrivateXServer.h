#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace emberpot::test {

// An Xvfb of one test's own, on a free display number it picks itself: with the test run's
// shared server, parallel tests take the keyboard from each other and a busy server can turn
// a client away. Stopped when it goes.
class PrivateXServer {
 public:
  PrivateXServer() = default;
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // Starts a screen of that size (1280 × 800 unless told); returns its DISPLAY (":N"), or empty
  // when Xvfb did not start.
  QString start(const QSize& screen = QSize(1280, 800));

 private:
  QProcess m_server;
};

}  // namespace emberpot::test
