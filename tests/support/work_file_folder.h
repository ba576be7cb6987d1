#pragma once

#include <gtest/gtest.h>

#include "intake/created_work_files.h"
#include "support/temp_dir.h"

namespace vqr::test {

// A fresh folder as the current directory for each case, which ends by removing the work files
// it recorded: the record is the process's own, and no case may see another's files.
class WorkFileFolder : public testing::Test {
  protected:
    WorkFileFolder() { removeCreatedWorkFiles(); }
    ~WorkFileFolder() override { removeCreatedWorkFiles(); }
    TempDir folder;
    CurrentDirectory inFolder{folder.path()};
};

}  // namespace vqr::test
