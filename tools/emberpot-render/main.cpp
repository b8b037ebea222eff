// emberpot-render: draws the cauldron, its animation frames and its badges as pictures, and
// renders the sizzle, without starting the application.
#include <QGuiApplication>
#include <QTextStream>
#include <vector>

#include "Command.h"

namespace emberpot::render {

static std::vector<Command>& commands() {
  static std::vector<Command> all;
  return all;
}

bool registerCommand(Command command) {
  commands().push_back(std::move(command));
  return true;
}

int usageError(const Command& command, const QString& problem) {
  QTextStream err(stderr);
  if (!problem.isEmpty()) err << "emberpot-render " << command.name << ": " << problem << "\n";
  err << "usage: emberpot-render " << command.usage << "\n";
  return 2;
}

static int usage() {
  QTextStream err(stderr);
  err << "usage:\n";
  for (const Command& c : commands()) err << "  emberpot-render " << c.usage << "\n";
  return 2;
}

}  // namespace emberpot::render

int main(int argc, char** argv) {
  using namespace emberpot::render;
  // Pictures are drawn with QPainter and need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") return usage();
  const QString name = args.takeFirst();
  for (const Command& c : commands()) {
    if (c.name == name) return c.run(args);
  }
  QTextStream(stderr) << "emberpot-render: unknown command " << name << "\n";
  return usage();
}
