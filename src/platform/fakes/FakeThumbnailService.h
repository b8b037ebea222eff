#pragma once

#include <QHash>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <atomic>

#include "platform/ThumbnailService.h"

namespace emberpot {

// Thumbnails from a script: each URL answers with a set image on a thread of its own (by
// default with no thumbnail), at once or, while the answers are held, once they are released.
// Icons are plain squares of fixed colours.
class FakeThumbnailService final : public ThumbnailService {
 public:
  struct Answer {
    QImage thumbnail;  // null: the file has no thumbnail
  };

  FakeThumbnailService() { m_pool.setMaxThreadCount(32); }
  ~FakeThumbnailService() override {
    release();
    m_pool.waitForDone();
  }

  void setAnswer(const QUrl& url, Answer answer) {
    QMutexLocker lock(&m_mutex);
    m_answers.insert(url, std::move(answer));
  }

  void requestThumbnail(const QUrl& url, std::function<void(QImage)> answer) override {
    ++m_requests;
    Answer scripted;
    {
      QMutexLocker lock(&m_mutex);
      scripted = m_answers.value(url);
    }
    m_pool.start([this, scripted, answer = std::move(answer)] {
      {
        QMutexLocker lock(&m_mutex);
        while (m_held) m_released.wait(&m_mutex);
      }
      answer(scripted.thumbnail);
    });
  }
  QImage iconForFile(const QUrl&) override {
    ++m_fileIcons;
    return fileIcon();
  }
  QImage iconForType(const QString& mimeType) override {
    QMutexLocker lock(&m_mutex);
    m_typesAsked.append(mimeType);
    return typeIcon();
  }

  static QImage square(QRgb colour) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
  }
  static QImage fileIcon() { return square(0xffff0000); }
  static QImage typeIcon() { return square(0xff0000ff); }

  int requests() const { return m_requests; }
  int fileIcons() const { return m_fileIcons; }
  QStringList typesAsked() const {
    QMutexLocker lock(&m_mutex);
    return m_typesAsked;
  }
  // Answers requested from now on, and those not yet given, wait for release(): a thumbnail
  // that comes exactly as late as a test needs.
  void hold() {
    QMutexLocker lock(&m_mutex);
    m_held = true;
  }
  void release() {
    QMutexLocker lock(&m_mutex);
    m_held = false;
    m_released.wakeAll();
  }
  // Waits for the scripted answers still under way (release held ones first).
  void waitForAnswers() { m_pool.waitForDone(); }

 private:
  mutable QMutex m_mutex;
  QHash<QUrl, Answer> m_answers;
  QStringList m_typesAsked;
  bool m_held = false;
  QWaitCondition m_released;
  std::atomic<int> m_requests{0};
  std::atomic<int> m_fileIcons{0};
  QThreadPool m_pool;
};

}  // namespace emberpot
