// grid2x run as a process in a directory of its own, several runs in the same directory, and
// the saved mesh files read back by a record reader of the tests.
#pragma once

#include "tests/support/program_run.h"
#include "tests/support/record_file.h"

namespace curvetest {

// A fresh directory, removed with the object, in which grid2x runs.
class RunDirectory : public testsupport::ProgramRun {
  public:
    RunDirectory() : ProgramRun("grid2x") {}
};

using testsupport::read_records;
using testsupport::read_saved_mesh;
using testsupport::SavedMesh;
using testsupport::text_word;
using testsupport::word_text;
using testsupport::Words;

} // namespace curvetest
