#pragma once
#include <string>

#include "program/AppOptions.h"

namespace zemora {

// What keeps the run's folders from serving it, or empty when nothing does:
// the data folder (made when it is not there yet) must be a folder the
// program can write, and the assets folder, when given, must be a folder.
std::string CheckRunFolders(const AppOptions& options);

}  // namespace zemora
