// The floor for start-up: a bare Qt Widgets main window of the same size, and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(360, 760);
  window.show();
  return app.exec();
}
