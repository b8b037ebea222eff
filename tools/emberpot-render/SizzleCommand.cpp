// emberpot-render sizzle -o OUT.wav: writes the synthesised sizzle as a WAV file.
#include <QSaveFile>
#include <QTextStream>

#include "Command.h"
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

  const QByteArray wav = Sizzle::render();
  // Written to a temporary file and renamed, so a failure never leaves half a file behind.
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.commit()) {
    QTextStream(stderr) << "emberpot-render sizzle: couldn't write " << out << ": "
                        << file.errorString() << "\n";
    return 1;
  }
  return 0;
}

const Command kSizzle{"sizzle", "sizzle -o OUT.wav",
                      [](const QStringList& args) { return runSizzle(kSizzle, args); }};

const bool kRegistered = registerCommand(kSizzle);

}  // namespace

}  // namespace emberpot::render
