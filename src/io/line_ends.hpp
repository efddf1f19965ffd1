// Line ends as the readers see them: LF, with a CR before it dropped by
// each reader. A file saved with bare CR line ends (classic Mac OS, some
// spreadsheet exports) holds no LF at all; it is turned into LF text here,
// once, so that every reader reads it line by line.
#pragma once

#include "io/input_file.hpp"

namespace ppi {

// Replaces every CR by LF when the text holds a CR and no LF; leaves any
// other text as it is. Returns whether it changed the text. The common case
// costs one search for the first LF.
bool bare_cr_to_lf(FileBytes& text) noexcept;

}  // namespace ppi
