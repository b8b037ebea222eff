// The floor for start-up with text: a bare Qt Widgets main window of the same size with a menu
// bar and labels in the fonts the app's window shows (the system font, a bold title 6 pt larger,
// a caption 2 pt smaller, a 28 px bold figure whose digits come from the fixed-width font), so
// that loading and shaping fonts is paid here as it is by the app.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, const QFont& font, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare text"));
  for (const char* menu : {"E&mberpot", "&Edit", "&Window"})
    window.menuBar()->addMenu(QString::fromLatin1(menu));

  const QFont body = QApplication::font();
  QFont title = body;
  title.setPointSizeF(body.pointSizeF() + 6);
  title.setBold(true);
  QFont caption = body;
  caption.setPointSizeF(body.pointSizeF() - 2);
  QFont figure = body;
  figure.setPixelSize(28);
  figure.setBold(true);
  figure.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), body.family()});

  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->addWidget(label(QStringLiteral("Emberpot"), title, page));
  column->addWidget(label(QStringLiteral("1,284"), figure, page));
  column->addWidget(label(QStringLiteral("files fed this week"), caption, page));
  column->addWidget(
      label(QStringLiteral("Drop files on the cauldron to feed them to the Bin."), body, page));
  column->addStretch();
  window.setCentralWidget(page);
  window.resize(360, 760);
  window.show();
  return app.exec();
}
