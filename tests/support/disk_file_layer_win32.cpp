/*
 * Puts the Win32 file layer behind DiskFileLayer, with the lock on the configuration.
 */
#include "support/disk_file_layer.h"

#include "intake/file_layer_win32.h"

namespace vqr::test {

DiskFileLayer::DiskFileLayer() : system_(std::make_unique<Win32FileLayer>()) {}

bool leagueLockIsTheConfiguration() {
    return true;
}

}  // namespace vqr::test
