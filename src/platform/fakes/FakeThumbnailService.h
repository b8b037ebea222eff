#pragma once

#include <QHash>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "platform/ThumbnailService.h"

namespace emberpot {

// Thumbnails from a script: each URL answers with a set image after a set delay on a thread of
// its own (by default at once, with no thumbnail). Icons are plain squares of fixed colours.
class FakeThumbnailService final : public ThumbnailService {
 public:
  struct Answer {
    QImage thumbnail;  // null: the file has no thumbnail
    int delayMs = 0;
  };

  FakeThumbnailService() { m_pool.setMaxThreadCount(32); }
  ~FakeThumbnailService() override { m_pool.waitForDone(); }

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
    m_pool.start([scripted, answer = std::move(answer)] {
      if (scripted.delayMs > 0) QThread::msleep(scripted.delayMs);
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
  // Waits for the scripted answers still under way.
  void waitForAnswers() { m_pool.waitForDone(); }

 private:
  mutable QMutex m_mutex;
  QHash<QUrl, Answer> m_answers;
  QStringList m_typesAsked;
  std::atomic<int> m_requests{0};
  std::atomic<int> m_fileIcons{0};
  QThreadPool m_pool;
};

}  // namespace emberpot
