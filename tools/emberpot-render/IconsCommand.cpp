// icons: the application icon in every size an icon theme wants, laid out as a theme folder
// (NxN/apps/NAME.png and scalable/apps/NAME.svg).
#include <QBuffer>
#include <QDir>
#include <QTextStream>

#include "Command.h"
#include "RenderArguments.h"
#include "pixelart/AppIcon.h"

namespace emberpot::render {

namespace {

// Serves as the base name of every file written, since an icon theme finds an icon by its file
// name.
const QString kIconName = QStringLiteral("org.emberpot.Emberpot");

// Returns 2 for bad arguments and 1 at the first folder, image or file that fails. Files written
// before a failure stay in place.
int runIcons(const Command& command, const QStringList& args) {
  RenderArguments a(args, {"--skin", "-o"}, {});
  // The cauldron a new user first sees.
  const Skin skin = a.has("--skin") ? a.skin() : Skin::iron();
  const QString dir = a.text("-o");
  if (!a.ok()) return usageError(command, a.problem());
  // Used for the SVG alone; the PNGs are drawn from the skin for each size.
  const PixelCanvas picture = AppIcon::picture(skin);
  auto folder = [&](const QString& name) -> std::optional<QDir> {
    const QString path = QDir(dir).filePath(name + "/apps");
    // mkpath() also succeeds if the folder exists, so the command can be run again over its own
    // output.
    if (QDir().mkpath(path)) return QDir(path);
    QTextStream(stderr) << "emberpot-render: cannot create the folder " << path << "\n";
    return std::nullopt;
  };
  for (const int size : AppIcon::kThemeSizes) {
    // Both places take the same number: 48 gives 48x48/apps.
    const std::optional<QDir> apps = folder(QStringLiteral("%1x%1").arg(size));
    if (!apps) return 1;
    // Encoded in memory first, so a failed encoding leaves no partial file.
    QByteArray png;
    QBuffer buffer(&png);
    if (!AppIcon::themeIcon(skin, size).save(&buffer, "PNG")) {
      QTextStream(stderr) << "emberpot-render: cannot make the " << size << " px icon\n";
      return 1;
    }
    if (!writeFile(apps->filePath(kIconName + ".png"), png)) return 1;
  }
  const std::optional<QDir> scalable = folder(QStringLiteral("scalable"));
  if (!scalable || !writeFile(scalable->filePath(kIconName + ".svg"), AppIcon::svg(picture)))
    return 1;
  return 0;
}

// The lambda names the constant it belongs to, but reads it when run, after initialisation.
const Command kIcons{"icons", "icons [--skin ID] -o DIR",
                     [](const QStringList& args) { return runIcons(kIcons, args); }};

const bool registered = registerCommand(kIcons);

}  // namespace

}  // namespace emberpot::render
