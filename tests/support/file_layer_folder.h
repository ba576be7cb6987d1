#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "intake/created_work_files.h"
#include "intake/file_layer.h"
#include "intake/system_file_layer.h"
#include "support/temp_dir.h"

namespace vqr::test {

// A league folder as the current directory, for the system's file layer: "NET.LST" and
// "Sub/Net.Lst" hold known text, "Dir" is a folder. The same on every platform, so that the
// rules every file layer keeps are tested on each by one set of tests.
class FileLayerFolder : public ::testing::Test {
  protected:
    FileLayerFolder() : here(folder.path()) {
        folder.write("NET.LST", "top level");
        folder.write("Sub/Net.Lst", "in sub");
        std::filesystem::create_directory(folder.path() / "Dir");
    }
    // The work files the layer created are the process's record: none is left for the next case.
    ~FileLayerFolder() override { removeCreatedWorkFiles(); }

    TempDir folder;
    CurrentDirectory here;
    std::unique_ptr<FileLayer> files = systemFileLayer();
};

}  // namespace vqr::test
