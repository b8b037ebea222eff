/*
 * Starts two threads whose Qt queries matter only for the loading they trigger; the returned lists
 * are dropped.
 */
#include "app/StartupWarmup.h"

#include <QFontDatabase>
#include <QImageReader>

namespace emberpot {

StartupWarmup::StartupWarmup()
    : m_fonts([] { QFontDatabase::families(); }),
      m_images([] { QImageReader::supportedImageFormats(); }) {}

StartupWarmup::~StartupWarmup() = default;  // the jthreads join

}  // namespace emberpot
