#pragma once

#include "platform/FileManagerActions.h"

namespace emberpot {

// Installs into memory; `problems` is what the next install reports and, when not empty, leaves
// the action missing.
class FakeFileManagerActions final : public FileManagerActions {
 public:
  bool present = false;
  QStringList problems;
  int installs = 0;
  bool keys = false;
  QStringList keyProblems;

  bool keysBound() const override { return keys; }
  QStringList bindKeys() override {
    if (keyProblems.isEmpty() && present) keys = true;
    return keyProblems;
  }
  QStringList unbindKeys() override {
    keys = false;
    return {};
  }

  bool installed() const override { return present; }
  QStringList install() override {
    ++installs;
    if (problems.isEmpty()) present = true;
    return problems;
  }
};

}  // namespace emberpot
