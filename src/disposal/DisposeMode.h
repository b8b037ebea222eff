#pragma once

#include <QString>
#include <array>
#include <optional>

namespace emberpot {

// How a batch is disposed of: moved to the Bin (it can be put back) or deleted for good.
enum class DisposeMode { bin, dissolve };

inline constexpr std::array<DisposeMode, 2> kAllDisposeModes{DisposeMode::bin,
                                                             DisposeMode::dissolve};

inline QString rawValue(DisposeMode mode) {
  return mode == DisposeMode::bin ? QStringLiteral("bin") : QStringLiteral("dissolve");
}

// Exactly "bin" or "dissolve" (case-sensitive); anything else has no mode.
inline std::optional<DisposeMode> disposeModeFromRaw(const QString& raw) {
  if (raw == QLatin1String("bin")) return DisposeMode::bin;
  if (raw == QLatin1String("dissolve")) return DisposeMode::dissolve;
  return std::nullopt;
}

}  // namespace emberpot
