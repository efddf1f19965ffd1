// The SHA-256 digests a Content-Security-Policy names inline blocks by, so
// that the page runs its own script and style and nothing else inline.
#pragma once

#include <string>
#include <string_view>

namespace ppi {

// 'sha256-BASE64' of the bytes, as a policy's source list writes it.
std::string policy_hash(std::string_view bytes);

}  // namespace ppi
