// badge: one achievement badge.
#include "Command.h"
#include "RenderArguments.h"
#include "pixelart/AchievementArt.h"

namespace emberpot::render {

namespace {

int runBadge(const Command& command, const QStringList& args) {
  RenderArguments a(args, {"--id", "--scale", "-o"}, {});
  const QString id = a.text("--id");
  const int scale = a.scale();
  const QString out = a.output();
  if (!a.ok()) return usageError(command, a.problem());
  // The badge is drawn at the scale itself (as the achievements tab does), so the .rgba
  // output carries the enlarged pixels too.
  return writeCanvas(AchievementArt::render(id, scale), out, 1);
}

const Command kBadge{"badge", "badge --id ID [--scale N] -o OUT.png|OUT.rgba",
                     [](const QStringList& args) { return runBadge(kBadge, args); }};

const bool registered = registerCommand(kBadge);

}  // namespace

}  // namespace emberpot::render
