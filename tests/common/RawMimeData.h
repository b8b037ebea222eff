#pragma once

#include "common/RawMimeData.h"

namespace emberpot::test {

using RawMimeData = emberpot::RawMimeData;

}  // namespace emberpot::test
