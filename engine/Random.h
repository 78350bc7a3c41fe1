// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

// The program's one pseudo-random generator. Every consumer (the reading
// draw, the offer-link choice, the closing window's message) draws from it,
// and start-up and the closing window seed it from the clock.
namespace Random {

// Next value, uniform in [0, 1) and never 1.0.
float next();

// Re-seed from the system clock.
void seedFromClock();

// Re-seed with a fixed value (reproducible sequences).
void seed(std::uint64_t value);

// Replace the generator with a fixed source of values, e.g. in tests that
// need a known draw. An empty function restores the real generator.
void setSourceForTests(std::function<float()> source);

// Turns 24 random bits into a float in [0, 1): every result is a multiple of
// 2^-24, so 1.0 is out of reach (unlike uniform_real_distribution<float>,
// which may round up to 1.0).
float fromBits(std::uint32_t bits);

} // namespace Random
