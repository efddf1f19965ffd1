// Whether the tests are built with AddressSanitizer (make test-sanitize): it
// reserves terabytes of address space up front and reports, rather than
// fails, an allocation beyond its largest, so tests of running out of memory
// skip themselves under it.
#pragma once

namespace ppi::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

inline constexpr const char* kAddressSanitizerReason =
    "AddressSanitizer reserves the address space a limit would bound, and reports an impossible allocation";

}  // namespace ppi::testing
