// skins: the still picture of every skin, one PNG each, named by the skin's id.
#include <QDir>
#include <QTextStream>

#include "Command.h"
#include "RenderArguments.h"
#include "pixelart/CauldronArt.h"

namespace emberpot::render {

namespace {

int runSkins(const Command& command, const QStringList& args) {
  RenderArguments a(args, {"--scale", "-o"}, {});
  const QString dir = a.text("-o");
  const int scale = a.scale();
  // Checked before the disk is touched, so a bad command line returns 2 and creates no folder.
  if (!a.ok()) return usageError(command, a.problem());
  if (!QDir().mkpath(dir)) {
    QTextStream(stderr) << "emberpot-render: cannot create the folder " << dir << "\n";
    return 1;
  }
  for (const Skin& skin : Skin::all()) {
    const PixelCanvas still = CauldronArt::idle(std::nullopt, 0, skin);
    // The first failure ends the loop and its status becomes the exit code; pictures already
    // written stay in the folder.
    const int status = writeCanvas(still, QDir(dir).filePath(skin.id + ".png"), scale);
    if (status != 0) return status;
  }
  return 0;
}

const Command kSkins{"skins", "skins [--scale N] -o DIR",
                     [](const QStringList& args) { return runSkins(kSkins, args); }};

// Initialised before main searches the command list. It must stay below kSkins, which has to be
// constructed before it is copied into that list.
const bool registered = registerCommand(kSkins);

}  // namespace

}  // namespace emberpot::render
