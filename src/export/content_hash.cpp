#include "export/content_hash.hpp"

#include <nettle/base64.h>
#include <nettle/sha2.h>

namespace ppi {

std::string policy_hash(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    char text[BASE64_ENCODE_RAW_LENGTH(SHA256_DIGEST_SIZE)];
    base64_encode_raw(text, sizeof digest, digest);
    return "'sha256-" + std::string(text, sizeof text) + "'";
}

}  // namespace ppi
