#pragma once

#include <memory>

#include "intake/file_layer.h"

namespace vqr {

// The file layer of the system the program runs on.
std::unique_ptr<FileLayer> systemFileLayer();

}  // namespace vqr
