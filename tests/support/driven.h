// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A script run by the driver on a game with its record, as gunsei-drive runs
// it: what it printed, what it told of errors, and its exit status.

#include <sstream>
#include <string>

#include "drive/script.h"
#include "support/recorded_program.h"

namespace support {

struct Driven {
  std::string out, err;
  int status;
};

inline Driven drive(const std::string& script) {
  RecordedProgram program;
  std::ostringstream out, err;
  std::istringstream in(script);
  drive::Script interpreter(program, out, err);
  const int status = interpreter.run(in);
  return {out.str(), err.str(), status};
}

}  // namespace support
