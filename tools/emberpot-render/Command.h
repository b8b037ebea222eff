#pragma once

#include <QStringList>
#include <functional>

namespace emberpot::render {

// One subcommand of the tool. `run` gets the arguments after the command's name and returns
// the exit status (2 for bad arguments, after printing `usage`).
struct Command {
  QString name;
  QString usage;
  std::function<int(const QStringList& args)> run;
};

// Called from a static initialiser in each command's source file.
bool registerCommand(Command command);

// Prints "usage: emberpot-render <usage>" to standard error and returns 2.
int usageError(const Command& command, const QString& problem = {});

}  // namespace emberpot::render
