// The probe as main() runs it: "--probe" anywhere among the arguments, nothing else started.
#include "app/Probe.h"
#include "app/ProbeRun.h"

int main(int argc, char** argv) {
  if (emberpot::Probe::requested(argc, argv)) return emberpot::runProbe(argc, argv);
  return 64;  // not asked to probe: the tests check that this is told apart
}
