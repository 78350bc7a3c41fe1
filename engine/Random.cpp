// SPDX-License-Identifier: MIT
#include "engine/Random.h"

#include <chrono>
#include <random>

namespace Random {
namespace {

// Seeded once from std::random_device on first use; seed() and seedFromClock() reseed this same
// instance.
std::mt19937 &engine()
{
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

std::function<float()> &source()
{
    // Empty until a test installs a function; while it is set, next() returns its values and
    // leaves the engine untouched.
    static std::function<float()> fixed;
    return fixed;
}

} // namespace

// Takes the top 24 of 32 bits and scales by 2^-24, so 0xFFFFFFFF gives 16777215/16777216, just
// under 1.
float fromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

float next()
{
    if (source())
        return source()();
    return fromBits(static_cast<std::uint32_t>(engine()()));
}

void seedFromClock()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count()
                       ^ std::chrono::steady_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(ticks));
}

void seed(std::uint64_t value)
{
    std::seed_seq seq{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    engine().seed(seq);
}

void setSourceForTests(std::function<float()> fixed) { source() = std::move(fixed); }

} // namespace Random
