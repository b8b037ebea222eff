// idle, burn and swarm: single frames of the cauldron's animations.
#include "Command.h"
#include "RenderArguments.h"
#include "pixelart/CauldronArt.h"
#include "pixelart/PixelIcons.h"

namespace emberpot::render {

namespace {

// The built-in document picture at a thumbnail's usual size.
QImage documentIcon() { return PixelIcons::document().toImage(8); }

// Flame heights beyond the frame only cost time.
constexpr double kMaxPeak = 1000;
// Limits --lift in both directions, -54 to 54, for burn and swarm alike.
constexpr double kMaxLift = 54;

// Every option is read before ok() is checked. A reader that fails returns a usable placeholder,
// so the code can run on to the single check, and nothing is drawn or written if there was a
// problem.
int runIdle(const Command& command, const QStringList& args) {
  RenderArguments a(args, {"--skin", "--tick", "--subtick", "--scale", "-o"}, {});
  const Skin skin = a.skin();
  std::optional<qint64> tick;
  // An absent --tick stays nullopt rather than becoming 0. has() is asked first because integer()
  // without a fallback would report the option as required.
  if (a.has("--tick"))
    tick = a.integer("--tick", std::nullopt, -1'000'000'000'000, 1'000'000'000'000);
  // A fraction of one tick, so the upper limit stays just under 1.
  const double subtick = a.real("--subtick", 0.0, 0, 0.999999);
  const int scale = a.scale();
  const QString out = a.output();
  if (!a.ok()) return usageError(command, a.problem());
  return writeCanvas(CauldronArt::idle(tick, subtick, skin), out, scale);
}

// --layer scene|flame: which canvas of the frame to write.
bool flameLayer(RenderArguments& a) {
  // The option is not required, and leaving it out means scene. After a bad name this returns
  // false, which the caller discards once it sees ok() fail.
  const QString layer = a.text("--layer", false);
  if (layer.isEmpty() || layer == "scene") return false;
  if (layer != "flame") a.fail("--layer wants scene or flame, not " + layer);
  return layer == "flame";
}

// --t, --peak and --seed have no default and must be given. --split takes no value, and its
// presence alone turns it on.
int runBurn(const Command& command, const QStringList& args) {
  RenderArguments a(
      args, {"--skin", "--t", "--peak", "--seed", "--lift", "--icon", "--layer", "--scale", "-o"},
      {"--split"});
  const Skin skin = a.skin();
  const double t = a.real("--t", std::nullopt, 0, 1e6);
  const double peak = a.real("--peak", std::nullopt, 0, kMaxPeak);
  const quint64 seed = a.seed("--seed");
  const double lift = a.real("--lift", 0.0, -kMaxLift, kMaxLift);
  const bool flame = flameLayer(a);
  const int scale = a.scale();
  const QString out = a.output();
  // The image is read only when everything before it was fine; otherwise the icon stays a null
  // QImage. Reading can itself fail, so the ok() check has to come after this line.
  const QImage icon = a.ok() && a.has("--icon") ? a.image(a.text("--icon")) : QImage();
  if (!a.ok()) return usageError(command, a.problem());
  const CauldronArt::Frame frame =
      CauldronArt::burn(t, peak, icon, seed, a.has("--split"), lift, skin);
  // One call yields both canvases, so --layer only picks which one is written.
  return writeCanvas(flame ? frame.flame : frame.scene, out, scale);
}

int runSwarm(const Command& command, const QStringList& args) {
  RenderArguments a(
      args,
      {"--skin", "--time", "--seed", "--lift", "--icons", "--icon", "--layer", "--scale", "-o"}, {},
      {"--icon"});
  const Skin skin = a.skin();
  const double time = a.real("--time", std::nullopt, 0, 1e6);
  const quint64 seed = a.seed("--seed");
  const double lift = a.real("--lift", 0.0, -kMaxLift, kMaxLift);
  const bool flame = flameLayer(a);
  const int scale = a.scale();
  const QString out = a.output();
  QList<QImage> icons;
  // Equal means both or neither was given, and either case is an error.
  if (a.has("--icons") == a.has("--icon")) {
    a.fail("give either --icons N or one or more --icon IMAGE");
  } else if (a.has("--icons")) {
    // Zero is allowed and gives a swarm with no icons.
    const qint64 count = a.integer("--icons", std::nullopt, 0, 100);
    if (a.ok()) icons = QList<QImage>(count, documentIcon());
  } else {
    for (const QString& path : a.texts("--icon")) {
      // After the first unreadable image the remaining ones are not opened, since the command will
      // fail anyway.
      if (a.ok()) icons.append(a.image(path));
    }
  }
  if (!a.ok()) return usageError(command, a.problem());
  const CauldronArt::SwarmFrame frame = CauldronArt::swarm(time, icons, seed, lift, skin);
  return writeCanvas(flame ? frame.flame : frame.scene, out, scale);
}

// The lambda names kIdle inside its own initialiser. That works without a capture because kIdle
// has static storage and the lambda runs only when the command is called.
const Command kIdle{"idle",
                    "idle --skin ID [--tick N] [--subtick F] [--scale N] -o OUT.png|OUT.rgba",
                    [](const QStringList& args) { return runIdle(kIdle, args); }};
const Command kBurn{"burn",
                    "burn --skin ID --t F --peak F --seed N [--split] [--lift F] [--icon IMAGE] "
                    "[--layer scene|flame] [--scale N] -o OUT.png|OUT.rgba",
                    [](const QStringList& args) { return runBurn(kBurn, args); }};
const Command kSwarm{"swarm",
                     "swarm --skin ID --time F --seed N [--lift F] (--icons N | --icon IMAGE ...) "
                     "[--layer scene|flame] [--scale N] -o OUT.png|OUT.rgba",
                     [](const QStringList& args) { return runSwarm(kSwarm, args); }};

// Must stay below the three commands: statics in one source file are initialised in order of
// declaration, and registering earlier would copy an unconstructed Command.
const bool registered = registerCommand(kIdle) && registerCommand(kBurn) && registerCommand(kSwarm);

}  // namespace

}  // namespace emberpot::render
