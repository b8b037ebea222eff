/*
 * Runs the render tool as a child process and checks its exit status, streams and output files.
 * render() performs one run and collects the result; for raw output the expected bytes come from
 * calling the art classes directly with the same parameters. The fixture's temporary directory is
 * new for each test and removed afterwards, so files can't leak from one test into another.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "pixelart/AchievementArt.h"
#include "pixelart/CauldronArt.h"

namespace emberpot {
namespace {

struct Outcome {
  int status;
  QString out;
  QString err;
};

// Waits at most 30 seconds for the run to end. A crashed process has no meaningful exit code, so
// it is reported as -1, which can't be mistaken for the statuses 0 and 2 that the tests expect.
Outcome render(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(EMBERPOT_RENDER_TOOL), args);
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Relies on Pixel being exactly four bytes, one per channel. The bytes are copied, so the result
// outlives the canvas.
QByteArray bytesOf(const PixelCanvas& canvas) {
  return QByteArray(reinterpret_cast<const char*>(canvas.pixels().data()),
                    qsizetype(canvas.pixels().size() * 4));
}

class RenderTool : public testing::Test {
 protected:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  QTemporaryDir m_dir;
};

TEST_F(RenderTool, BadArgumentsGiveUsageAndStatusTwo) {
  const QString png = path("x.png");
  // Command lines to refuse, among them a skin name in the wrong case, a sub-tick of 1.5, a .jpg
  // target, a missing seed and a negative time. Those with a PNG target share one path, so the
  // single check at the end shows that no refused run wrote it.
  const QStringList cases[] = {
      {},
      {"paint"},
      {"idle", "-o", png},
      {"idle", "--skin", "Gold", "-o", png},
      {"idle", "--skin", "gold", "--tick", "soon", "-o", png},
      {"idle", "--skin", "gold", "--subtick", "1.5", "-o", png},
      {"idle", "--skin", "gold"},
      {"idle", "--skin", "gold", "-o", path("x.jpg")},
      {"idle", "--skin", "gold", "--scale", "0", "-o", png},
      {"idle", "--skin", "gold", "--wobble", "-o", png},
      {"burn", "--skin", "iron", "--t", "0.5", "--peak", "24", "-o", png},
      {"burn", "--skin", "iron", "--t", "-1", "--peak", "24", "--seed", "1", "-o", png},
      {"burn", "--skin", "iron", "--t", "0.5", "--peak", "24", "--seed", "-1", "-o", png},
      {"burn", "--skin", "iron", "--t", "0.5", "--peak", "24", "--seed", "1", "--layer", "top",
       "-o", png},
      {"burn", "--skin", "iron", "--t", "0.5", "--peak", "24", "--seed", "1", "--icon",
       path("missing.png"), "-o", png},
      {"swarm", "--skin", "iron", "--time", "1", "--seed", "1", "-o", png},
      {"swarm", "--skin", "iron", "--time", "1", "--seed", "1", "--icons", "2", "--icon", png, "-o",
       png},
      {"swarm", "--skin", "iron", "--time", "1", "--seed", "1", "--icons", "-2", "-o", png},
      {"badge", "-o", png},
      {"skins"},
  };
  for (const QStringList& args : cases) {
    const Outcome run = render(args);
    EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains("usage:")) << run.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(png));
}

TEST_F(RenderTool, RgbaIsTheCanvasOwnStraightPixels) {
  const struct {
    QStringList args;
    PixelCanvas expected;
  } cases[] = {
      {{"idle", "--skin", "void", "--tick", "7", "--subtick", "0.5"},
       CauldronArt::idle(7, 0.5, Skin::voidSkin())},
      {{"idle", "--skin", "bone"}, CauldronArt::idle(std::nullopt, 0, Skin::bone())},
      {{"burn", "--skin", "lava", "--t", "0.4", "--peak", "24", "--seed", "9", "--split", "--layer",
        "flame"},
       CauldronArt::burn(0.4, 24, QImage(), 9, true, 0, Skin::lava()).flame},
      {{"swarm", "--skin", "gold", "--time", "1", "--seed", "3", "--icons", "3", "--layer",
        "flame"},
       // The canvas depends on the number and shape of the icons, not their pixels.
       CauldronArt::swarm(1, QList<QImage>(3, QImage(8, 8, QImage::Format_ARGB32)), 3, 0,
                          Skin::gold())
           .flame},
      {{"badge", "--id", "streak7", "--scale", "2"}, AchievementArt::render(u"streak7", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Outcome run = render(c.args + QStringList{"-o", path("frame.rgba")});
    // Every case writes frame.rgba, so a failed run has to stop the loop before the previous
    // case's file is read.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Raw pixel data has no header, so the size goes to standard output; the PNG test expects that
    // stream to be empty.
    EXPECT_EQ(run.out.trimmed(),
              QStringLiteral("%1x%2").arg(c.expected.width()).arg(c.expected.height()));
    QFile file(path("frame.rgba"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytesOf(c.expected));
  }
}

TEST_F(RenderTool, PngIsTheImageAtTheScale) {
  QImage icon(40, 20, QImage::Format_ARGB32);
  icon.fill(Qt::magenta);
  ASSERT_TRUE(icon.save(path("icon.png")));
  const Outcome run = render({"burn", "--skin", "iron", "--t", "0.4", "--peak", "24", "--seed", "2",
                              "--icon", path("icon.png"), "--scale", "3", "-o", path("burn.png")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  const QImage image(path("burn.png"));
  // The scale multiplies the 34 × 54 frame: 34 × 3 = 102 and 54 × 3 = 162.
  ASSERT_EQ(image.size(), QSize(102, 162));
  // The magenta icon is drawn in the flame.
  bool magenta = false;
  // The icon is one flat colour, so scaling it keeps exact magenta. The whole image is searched,
  // which frees the test from knowing where the flame carries the icon.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      magenta = magenta || image.pixel(x, y) == qRgb(255, 0, 255);
  EXPECT_TRUE(magenta);

  ASSERT_EQ(render({"badge", "--id", "gb1", "--scale", "4", "-o", path("gb1.png")}).status, 0);
  EXPECT_EQ(QImage(path("gb1.png")).size(), QSize(64, 64));
  ASSERT_EQ(
      render({"swarm", "--skin", "iron", "--time", "1", "--seed", "1", "--icon", path("icon.png"),
              "--icon", path("icon.png"), "--layer", "flame", "-o", path("swarm.png")})
          .status,
      0);
  EXPECT_EQ(QImage(path("swarm.png")).size(), QSize(66, 54));
}

TEST_F(RenderTool, SkinsWritesOneStillPerSkin) {
  const Outcome run = render({"skins", "-o", path("gallery")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  QStringList expected;
  // The names come from the catalogue, so a new skin is covered without an edit. They are sorted
  // because entryList returns them by name; comparing whole lists also catches a surplus file.
  for (const Skin& skin : Skin::all()) expected.append(skin.id + ".png");
  expected.sort();
  EXPECT_EQ(QDir(path("gallery")).entryList(QDir::Files, QDir::Name), expected);
  EXPECT_EQ(QImage(path("gallery/void.png")).size(), QSize(34, 54));
}

}  // namespace
}  // namespace emberpot
