// emberpot-render sizzle -o OUT.wav: writes the synthesised sizzle as a WAV file.
#include "Command.h"
#include "RenderArguments.h"
#include "sound/Sizzle.h"

namespace emberpot::render {

namespace {

int runSizzle(const Command& self, const QStringList& args) {
  QString out;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == "-o" || arg == "--output") {
      if (i + 1 >= args.size()) return usageError(self, arg + " needs a file name");
      if (!out.isEmpty()) return usageError(self, "only one output file can be given");
      out = args[++i];
      if (out.isEmpty()) return usageError(self, arg + " needs a file name");
    } else {
      return usageError(self, "unexpected argument " + arg);
    }
  }
  if (out.isEmpty()) return usageError(self, "no output file given (-o OUT.wav)");

  // Written atomically, so a failure never leaves half a file behind.
  return writeFile(out, Sizzle::render()) ? 0 : 1;
}

const Command kSizzle{"sizzle", "sizzle -o OUT.wav",
                      [](const QStringList& args) { return runSizzle(kSizzle, args); }};

const bool kRegistered = registerCommand(kSizzle);

}  // namespace

}  // namespace emberpot::render
