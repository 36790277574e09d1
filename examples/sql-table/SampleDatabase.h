#pragma once
// The small database shown when the program is started without arguments.

#include <QString>

#include "CheckOptions.h"

// Creates the sample database in the user's data folder unless it is there,
// and answers the command line that shows it.
CommandLine sampleCommandLine();
