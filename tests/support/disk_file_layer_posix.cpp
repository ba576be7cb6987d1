/*
 * Puts the POSIX file layer behind DiskFileLayer, whose lock is not the configuration's.
 */
#include "support/disk_file_layer.h"

#include "intake/file_layer_posix.h"

namespace vqr::test {

DiskFileLayer::DiskFileLayer() : system_(std::make_unique<PosixFileLayer>()) {}

bool leagueLockIsTheConfiguration() {
    return false;
}

}  // namespace vqr::test
