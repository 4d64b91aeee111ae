// grid2x run as a process in a fresh directory of its own (the run directory of every program).
#pragma once

#include "tests/support/program_run.h"
