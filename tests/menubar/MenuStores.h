#pragma once

// The live objects a status item's menu shows and changes, over in-memory stores.
#include "app/UndoHistory.h"
#include "menubar/TrayMenu.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"

namespace emberpot::test {

struct MenuStores {
  MemoryDefaults defaults;
  FakeClock clock{7.4e8};
  ScriptedAlerts alerts;
  Ledger ledger{defaults, clock};
  Settings settings{defaults};
  Progression progression{defaults, clock, nullptr, &ledger};
  UndoHistory undo{alerts, [](const RestorableRecords&) {}};

  TrayMenuSources sources() { return {ledger, settings, progression, undo, clock, alerts}; }
};

}  // namespace emberpot::test
