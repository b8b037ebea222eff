#pragma once

#include <memory>

namespace emberpot {

class FileManagerActions;

// The same actions --install-file-manager-actions adds, starting this very program.
std::shared_ptr<FileManagerActions> ownFileManagerActions();

}  // namespace emberpot
