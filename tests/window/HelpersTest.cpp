/*
 * Checks the small drawing helpers of the window: symbols, fonts derived from a body font, and
 * text tones. Symbols are rendered to images and probed at chosen pixels, so the coordinates in
 * these tests depend on the shapes as they are drawn now. Font tests compare sizes worked out from
 * a body font, in points or in pixels. The label and tone tests follow a palette colour through to
 * the opacity it is given.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

#include "window/Symbols.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {
namespace {

// True as soon as one pixel is not fully transparent, so it only suits images with a clear
// background. An empty image counts as unpainted.
bool paintsSomething(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// Goes through Symbols::drawn and not Symbols::icon, so that the pixels do not depend on an
// installed icon theme.
QImage drawnAt(QStringView symbol, int side, const QColor& colour = Qt::black) {
  return Symbols::drawn(symbol, colour).pixmap(side, side).toImage();
}

TEST(Symbols, EveryNameHasAnIconWithOrWithoutATheme) {
  // Keeps the loop from passing on an empty list; a symbol added to the names changes this number
  // too.
  ASSERT_EQ(Symbols::names().size(), 13);
  for (const QString& name : Symbols::names()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(paintsSomething(drawnAt(name, 16)));
    const QIcon icon = Symbols::icon(name);
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(paintsSomething(icon.pixmap(16, 16).toImage()));
  }
  EXPECT_TRUE(Symbols::icon(u"no.such.symbol").isNull());
  EXPECT_TRUE(Symbols::drawn(u"no.such.symbol").isNull());
}

struct ThemeCase {
  const char* symbol;
  const char* theme;
};

class SymbolThemeNames : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(SymbolThemeNames, MapToFreedesktopIcons) {
  EXPECT_EQ(Symbols::themeName(QString::fromLatin1(GetParam().symbol)),
            QString::fromLatin1(GetParam().theme));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SymbolThemeNames,
    ::testing::Values(ThemeCase{"arrow.uturn.backward", "edit-undo"},
                      ThemeCase{"trash", "user-trash"}, ThemeCase{"xmark.bin", "edit-delete"},
                      ThemeCase{"gearshape.fill", "preferences-system"},
                      ThemeCase{"lock.fill", "changes-prevent"},
                      ThemeCase{"checkmark.circle.fill", "emblem-ok"},
                      ThemeCase{"folder.fill", "folder"},
                      ThemeCase{"accessibility", "preferences-desktop-accessibility"},
                      ThemeCase{"app.fill", "application-x-executable"},
                      // Always drawn:
                      ThemeCase{"flame", ""}, ThemeCase{"flame.fill", ""},
                      ThemeCase{"xmark.circle.fill", ""}, ThemeCase{"circle", ""}));

TEST(Symbols, StatusDiscsAreGreenAndRed) {
  const QImage tick = drawnAt(u"checkmark.circle.fill", 32);
  const QImage cross = drawnAt(u"xmark.circle.fill", 32);
  // A point on the disc away from the mark.
  EXPECT_EQ(tick.pixel(6, 16), QColor(0x34, 0xC7, 0x59).rgba());
  // The point lies above the mark on the centre column, where the disc shows; the arms of the
  // cross meet at (16, 16), which is therefore white.
  EXPECT_EQ(cross.pixel(16, 6), QColor(0xFF, 0x3B, 0x30).rgba());
  EXPECT_EQ(cross.pixel(16, 16), QColor(Qt::white).rgba());
}

TEST(Symbols, FlameIsHardPixelsInTheGivenColour) {
  // The sizes are not all multiples of one another, so a flame stretched by a fraction and
  // smoothed would show up as half-transparent edges.
  for (int side : {10, 16, 23, 40}) {
    const QImage flame = drawnAt(u"flame.fill", side, Qt::white);
    SCOPED_TRACE(side);
    EXPECT_TRUE(paintsSomething(flame));
    for (int y = 0; y < flame.height(); ++y)
      for (int x = 0; x < flame.width(); ++x) {
        const QRgb pixel = flame.pixel(x, y);
        ASSERT_TRUE(qAlpha(pixel) == 0 || pixel == qRgba(255, 255, 255, 255)) << x << "," << y;
      }
  }
}

TEST(Symbols, CutOutCrossLetsTheBackgroundThrough) {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  // The symbol is painted in black, so yellow inside the cross can only be the background showing
  // through a hole.
  image.fill(Qt::yellow);
  QPainter painter(&image);
  Symbols::paint(painter, QRectF(0, 0, 32, 32), u"xmark.bin", Qt::black);
  // Painting is finished before the image is read back.
  painter.end();
  EXPECT_EQ(image.pixel(16, 20), QColor(Qt::yellow).rgba());  // middle of the cross
  EXPECT_EQ(image.pixel(9, 27), QColor(Qt::black).rgba());    // body beside it
}

// `points` is the size expected from a 10 pt body: title adds 6, callout takes off 1, caption 2
// and smallerCaption 3.
struct FontCase {
  const char* name;
  QFont (*style)(const QFont&);
  double points;
  bool bold;
};

class TypographyStyles : public ::testing::TestWithParam<FontCase> {};

TEST_P(TypographyStyles, DeriveFromTheBodyFont) {
  QFont body(QStringLiteral("DejaVu Sans"));
  body.setPointSizeF(10);
  const QFont font = GetParam().style(body);
  EXPECT_DOUBLE_EQ(font.pointSizeF(), GetParam().points);
  EXPECT_EQ(font.bold(), GetParam().bold);
}

INSTANTIATE_TEST_SUITE_P(Styles, TypographyStyles,
                         ::testing::Values(FontCase{"Title", &Typography::title, 16, true},
                                           FontCase{"Callout", &Typography::callout, 9, false},
                                           FontCase{"Caption", &Typography::caption, 8, false},
                                           FontCase{"SmallerCaption", &Typography::smallerCaption,
                                                    7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Typography, FontsSizedInPixelsMoveByThePointsInPixels) {
  QFont body;
  body.setPixelSize(15);
  // 15 - 2.67 gives 12.33, rounded to 12.
  EXPECT_EQ(Typography::caption(body).pixelSize(), 12);  // 2 pt = 8/3 px
  // The title's 6 pt are 8 px, and 15 + 8 = 23.
  EXPECT_EQ(Typography::title(body).pixelSize(), 23);
}

TEST(Typography, TinyFontsStayLegible) {
  QFont body;
  body.setPointSizeF(7);
  // Taking off the usual 3 pt would leave 4, so the result is held at a floor of 6.
  EXPECT_DOUBLE_EQ(Typography::smallerCaption(body).pointSizeF(), 6);
}

TEST(Typography, StatValuesAreTwentyEightPixelsBold) {
  const QFont font = Typography::statValue();
  EXPECT_EQ(font.pixelSize(), 28);
  EXPECT_TRUE(font.bold());
}

// With digits of equal width a figure keeps its width while its digits change.
TEST(Typography, StatValuesHaveDigitsOfOneWidth) {
  EXPECT_TRUE(Typography::hasTabularDigits(Typography::statValue()));
  // A fixed-width family has them by nature; the check itself must see that.
  EXPECT_TRUE(Typography::hasTabularDigits(QFontDatabase::systemFont(QFontDatabase::FixedFont)));
}

TEST(ToneLabel, TakesItsColourFromTheSurroundingPaletteAgainOnEveryChange) {
  QWidget parent;
  auto* label = new ToneLabel(Colours::Tone::secondary, QStringLiteral("consumed"), &parent);
  QPalette light;
  light.setColor(QPalette::WindowText, QColor(10, 20, 30));
  parent.setPalette(light);
  // 153 is 60 % of 255; the colour itself is passed on unchanged.
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(10, 20, 30, 153));

  QPalette dark;
  dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  parent.setPalette(dark);
  // The opacity is applied to the parent's colour afresh. Applied to the label's own earlier
  // colour, it would shrink with each change, from 153 to about 92.
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(240, 240, 240, 153));
  // Only the text colour is its own: the rest still comes from around it.
  EXPECT_EQ(label->palette().color(QPalette::Window), QColor(30, 30, 30));
}

// The expected values are 100, 60, 40 and 18 % of 255, the last being 45.9 rounded to 46.
TEST(Colours, TonesAreTheTextColourAtFallingOpacity) {
  QPalette palette;
  palette.setColor(QPalette::WindowText, Qt::black);
  EXPECT_EQ(Colours::tone(palette, Colours::Tone::primary).alpha(), 255);
  EXPECT_EQ(Colours::tone(palette, Colours::Tone::secondary).alpha(), 153);
  EXPECT_EQ(Colours::tone(palette, Colours::Tone::tertiary).alpha(), 102);
  EXPECT_EQ(Colours::tone(palette, Colours::Tone::quaternary).alpha(), 46);
}

}  // namespace
}  // namespace emberpot
