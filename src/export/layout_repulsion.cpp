#include "export/layout_repulsion.hpp"

#include <cstring>

namespace ppi {

namespace {

// Four floats in one register: GCC's and clang's vector extension, which
// both compile to the SSE2 that every x86-64 has (and NEON on arm64), with
// IEEE results lane by lane, so the sums equal a scalar loop's.
using Floats = float __attribute__((vector_size(16)));

Floats load(const float* from) noexcept {
    Floats value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

Floats splat(float value) noexcept { return Floats{value, value, value, value}; }

}  // namespace

void layout_repulsion(std::size_t node_count, std::span<const float> x, std::span<const float> y,
                      std::span<const float> weight, std::span<float> push_x, std::span<float> push_y) noexcept {
    const std::size_t padded = repulsion_padded(node_count);
    const Floats softening = splat(kRepulsionSoftening);
    for (std::size_t a = 0; a < node_count; ++a) {
        const Floats xa = splat(x[a]), ya = splat(y[a]);
        Floats sum_x = splat(0.0f), sum_y = splat(0.0f);
        for (std::size_t b = 0; b < padded; b += kRepulsionLanes) {
            const Floats dx = xa - load(&x[b]);
            const Floats dy = ya - load(&y[b]);
            const Floats d2 = (dx * dx + dy * dy) + softening;
            const Floats force = load(&weight[b]) / d2;
            sum_x += dx * force;
            sum_y += dy * force;
        }
        push_x[a] = (sum_x[0] + sum_x[1]) + (sum_x[2] + sum_x[3]);
        push_y[a] = (sum_y[0] + sum_y[1]) + (sum_y[2] + sum_y[3]);
    }
}

}  // namespace ppi
